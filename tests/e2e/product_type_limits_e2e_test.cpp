// A product type's own limits: with the example product-type table of the
// limits.toml that init writes uncommented, and a PT7 table for every other
// measurement beside it, a PT7 roll whose product type is typed at the
// identification screen (and so stored padded by the field editor) is judged
// by PT7's limits, each stricter than the set's own: FAIL above them, PASS
// within. A PT9 roll with the same replies, judged by the set's own, passes.
#include "e2e/crafted_roll.h"
#include "e2e/exported_rows.h"
#include "support/case_name.h"
#include "support/test_station.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

namespace qvn {
namespace {

using test::repeated;
using test::withFirst;

constexpr const char* ExampleTable = "# [NewBase.product_type.\"PT7\".third_harmonic]\n# maximum_percent = 8.0\n";

// Against the flat master (frequency response -0.5 dB, third harmonic 0.50 %, maximum
// output +8.0 dBm, noise -70.0 dB, flutter and wow 0.030 %, 2 dropouts a row), each
// tighter than the set's own limits.
constexpr const char* Pt7Limits = R"([NewBase.product_type."PT7".third_harmonic]
maximum_percent = 0.8

[NewBase.product_type."PT7".frequency_response]
bands = [
  { from_hz = 40, to_hz = 10000, deviation_db = 0.5 },
  { from_hz = 10000, to_hz = 20000, deviation_db = 1.0 },
]

[NewBase.product_type."PT7".maximum_output]
below_master_db = 0.5

[NewBase.product_type."PT7".spectral_noise]
highest_above_master_db = 1.0

[NewBase.product_type."PT7".flutter_wow]
flutter_maximum_percent = 0.05
wow_maximum_percent = 0.05

[NewBase.product_type."PT7".dropouts]
per_time_maximum_count = 10
)";

struct ProductTypeCase {
    const char* name;
    const char* measurement; // as the failing rows name it
    std::map<std::string, std::string> replies; // over the flat roll's
    const char* pt7Verdict;
};

void PrintTo(const ProductTypeCase& c, std::ostream* os) { *os << c.name; }

// Each pair: above PT7's limit and within the set's, then within both.
const ProductTypeCase Cases[] = {
    {"FrequencyResponse1_5dBOff", "frequency response",
     {{"BLCP20KHZ", repeated(3, "-0.5dB 1000Hz") + "-2.0dB 16.5kHz\n" + repeated(97, "-0.5dB 1000Hz")}}, "FAIL"},
    {"FrequencyResponse0_5dBOff", "frequency response",
     {{"BLCP20KHZ", repeated(3, "-0.5dB 1000Hz") + "-1.0dB 16.5kHz\n" + repeated(97, "-0.5dB 1000Hz")}}, "PASS"},
    {"ThirdHarmonic0_90Percent", "third harmonic", {{"TLCP+20dB", withFirst(31, "0.50%", 1, "0.90%")}}, "FAIL"},
    {"ThirdHarmonic0_70Percent", "third harmonic", {{"TLCP+20dB", withFirst(31, "0.50%", 1, "0.70%")}}, "PASS"},
    {"MaximumOutput1_0dBUnder", "maximum output", {{"BLCP+20dB", withFirst(21, "+8.0dBm", 7, "+7.0dBm")}}, "FAIL"},
    {"MaximumOutput0_2dBUnder", "maximum output", {{"BLCP+20dB", withFirst(21, "+8.0dBm", 7, "+7.8dBm")}}, "PASS"},
    {"SpectralNoise2_0dBOver", "spectral noise", {{"BLCP20.0kHz", withFirst(31, "-70.0dB", 1, "-68.0dB")}}, "FAIL"},
    {"SpectralNoise0_5dBOver", "spectral noise", {{"BLCP20.0kHz", withFirst(31, "-70.0dB", 1, "-69.5dB")}}, "PASS"},
    {"Flutter0_080Percent", "flutter and wow",
     {{"BLCP200Hz", repeated(4, "0.030%") + "0.080%\n" + repeated(22, "0.030%")}}, "FAIL"},
    {"Flutter0_040Percent", "flutter and wow",
     {{"BLCP200Hz", repeated(4, "0.030%") + "0.040%\n" + repeated(22, "0.030%")}}, "PASS"},
    {"Dropouts20In180Sec", "dropouts", {{"BLCP220SEC", repeated(2, "2") + "20\n" + repeated(34, "2")}}, "FAIL"},
    {"Dropouts8In180Sec", "dropouts", {{"BLCP220SEC", repeated(2, "2") + "8\n" + repeated(34, "2")}}, "PASS"},
};

class ProductTypeLimits : public ::testing::TestWithParam<ProductTypeCase> {
protected:
    void SetUp() override {
        ASSERT_EQ(test::initStation(dir.path()), 0);
        std::string limits = test::readFile("limits.toml");
        const size_t example = limits.find(ExampleTable);
        ASSERT_NE(example, std::string::npos) << "the written limits.toml has the example table:\n" << limits;
        test::writeFile("limits.toml", limits.replace(example, std::string_view(ExampleTable).size(), Pt7Limits));
        test::writeFile("flat.json", test::scenarioWith({}));
        const auto master = test::runHeadless(dir.path(), test::flatNewBaseMasterKeys(), "sim:flat.json");
        ASSERT_EQ(master.exitCode, 0) << master.err;
    }

    test::ScopedStationDirectory dir;
};

TEST_P(ProductTypeLimits, APt7RollTypedAtTheStationIsJudgedByPt7sLimitsAndAnotherRollByTheSets) {
    const ProductTypeCase& c = GetParam();
    test::writeFile("case.json", test::scenarioWith(c.replies));
    test::RollFields pt7, control;
    pt7.oxideBatch = "K12";
    control.oxideBatch = "K13";
    control.productType = "PT9";
    const std::string keys = test::newBaseTestKeys(pt7) + test::newBaseTestKeys(control) + "7";
    const auto run = test::runHeadless(dir.path(), keys, "sim:case.json");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;

    const auto exported = test::runStation(dir.path(), {"export", "--format=json"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    std::map<std::string, nlohmann::json> byBatch;
    for (const nlohmann::json& test : test::jsonLines(exported.out)) byBatch[test.at("oxide_batch")] = test;
    ASSERT_EQ(byBatch.count("K12"), 1u);
    ASSERT_EQ(byBatch.count("K13"), 1u);

    const nlohmann::json& judged = byBatch["K12"];
    EXPECT_EQ(judged.at("product_type"), "PT7");
    EXPECT_EQ(judged.at("verdict"), std::string(c.pt7Verdict)) << judged.at("failing_rows");
    for (const std::string& row : judged.at("failing_rows").get<std::vector<std::string>>())
        EXPECT_TRUE(row.starts_with(std::string(c.measurement) + " at ")) << row;
    EXPECT_EQ(judged.at("failing_rows").empty(), std::string(c.pt7Verdict) == "PASS");

    const nlohmann::json& other = byBatch["K13"];
    EXPECT_EQ(other.at("product_type"), "PT9");
    EXPECT_EQ(other.at("verdict"), "PASS") << "by the set's own limits: " << other.at("failing_rows");
}

INSTANTIATE_TEST_SUITE_P(EachMeasurement, ProductTypeLimits, ::testing::ValuesIn(Cases), test::CaseName());

} // namespace
} // namespace qvn
