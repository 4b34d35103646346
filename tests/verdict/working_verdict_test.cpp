// The verdict of the working files takes the limits of the master set in use
// and the roll's product type, and judges nothing without usable limits.
#include "verdict/working_verdict.h"

#include "measurement/roll_test_reading.h"
#include "results/header_file.h"
#include "results/install_master_set.h"
#include "results/working_file_io.h"
#include "support/test_station.h"
#include "verdict/verdict_files.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// Dropouts of 2 a row: NewBase allows 30, WashBase 1, WashBase's PT9 rolls 5.
constexpr const char* Limits = R"(
[NewBase.dropouts]
per_time_maximum_count = 30
[WashBase.dropouts]
per_time_maximum_count = 1
[WashBase.product_type."PT9".dropouts]
per_time_maximum_count = 5
)";

void writeRoll(const std::string& productType) {
    const test::MeasurementValues values = test::masterValues();
    for (size_t i = 0; i < MeasurementCount; ++i) {
        writeWorkingFile(AutomaticTestFiles.test.values[i], values[i]);
        writeWorkingFile(AutomaticTestFiles.master.values[i], values[i]);
    }
    HeaderFile header;
    header.productType = productType;
    writeWorkingFile(files::RollHeader, formatHeaderText(header));
    writeWorkingFile(LimitsFileName, Limits);
}

Verdict dropouts() { return judgeWorkingTest(".").of(TestKind::Dropout).verdict; }

TEST(WorkingVerdict, TakesTheLimitsOfTheMasterSetInUseAndTheRollsProductType) {
    test::ScopedStationDirectory dir;
    writeRoll("PT7");
    EXPECT_EQ(dropouts(), Verdict::Pass) << "NewBase before any set is chosen";
    installMasterSet(MasterSet::WashBase);
    writeRoll("PT7"); // the set's files are not there: the working masters stay the roll's own
    EXPECT_EQ(masterSetInUse(), MasterSet::WashBase);
    EXPECT_EQ(dropouts(), Verdict::Fail);
    writeRoll("PT9");
    EXPECT_EQ(dropouts(), Verdict::Pass);
    writeRoll("PT9     ");
    EXPECT_EQ(dropouts(), Verdict::Pass) << "the product type as the field editor pads it";
    installMasterSet(MasterSet::NewBase);
    EXPECT_EQ(dropouts(), Verdict::Pass);
}

TEST(WorkingVerdict, WithoutUsableLimitsNothingIsJudged) {
    test::ScopedStationDirectory dir;
    writeRoll("PT7");
    writeWorkingFile(LimitsFileName, "[NewBase.dropouts\n");
    const TestVerdict verdict = judgeWorkingTest(".");
    EXPECT_EQ(verdict, notJudged());
    EXPECT_TRUE(verdict.limitsHash.empty());
    writeWorkingFile(LimitsFileName, Limits);
    EXPECT_EQ(judgeWorkingTest(".").limitsHash, limitsHash(Limits));
}

} // namespace
} // namespace qvn
