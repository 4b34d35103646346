/*
 * Runs the reader of a station directory against chart fixtures that each test first writes and
 * then changes. The plain call returns an empty result when there is no test and accepts a missing
 * value file, while the call for the screens throws a failure naming that file, unless the test is
 * marked incomplete. Each test needs its scoped directory before the fixtures, because the files
 * are written and read relative to the current directory.
 */
#include "measurement/working_test_reader.h"

#include "charts/chart_fixtures.h"
#include "results/incomplete_test_mark.h"
#include "results/working_file_failure.h"
#include "results/working_file_names.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qvn {
namespace {

std::vector<std::string> texts(const MeasurementData& data) {
    std::vector<std::string> out;
    for (const ValueRow& row : data.rows) out.push_back(row.text);
    return out;
}

TEST(WorkingTestReader, ValueRowsSplitAtQuotesAndNewlinesAndKeepAtMostTheTablesRows) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    // Quotes, blank lines and the carriage return separate tokens and leave no empty rows between
    // them, so four tokens come out and row 4 is the first filler of the 16.
    test::writeFile(files::FrequencyResponseValues, "\"-1.2\"\n\n+0.3\r\nNODA\nextra\n");
    const auto test = readWorkingTest(".");
    ASSERT_TRUE(test);
    const auto rows = texts(test->test.of(TestKind::FrequencyResponse));
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 5),
              (std::vector<std::string>{"-1.2", "+0.3", "NODA", "extra", ""}));
    EXPECT_EQ(test->test.of(TestKind::FrequencyResponse).rows[1].reading(), 0.3);
    EXPECT_FALSE(test->test.of(TestKind::FrequencyResponse).rows[2].reading()) << "a mark of no data is no number";
}

TEST(WorkingTestReader, IdentificationKeepsTheFileAndGivesTheTypedTextWithoutPadding) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    // Each line is one field by position. The escape \x8E ends before the "s" because that is no
    // hex digit.
    test::writeFile(files::RollHeader, "Ja02/80\n02:03\nK12     \nPT7     \n\n3\n0.0014\n44\n45\n2400\n07\nBOR\x8Es         \n");
    const auto test = readWorkingTest(".");
    ASSERT_TRUE(test && test->test.identification);
    EXPECT_EQ(test->test.identification->raw.productType, "PT7     ") << "the screens draw the file as it is";
    EXPECT_EQ(test->test.identification->text.productType, "PT7");
    // The fifth line is blank. Skipping it, as the value files do, would move the "3" of the
    // record level into the bias.
    EXPECT_EQ(test->test.identification->text.bias, "") << "an empty field keeps its place";
    EXPECT_EQ(test->test.identification->text.recordLevel, "3");
    EXPECT_EQ(test->test.identification->text.operatorName, "BOR\u00c4s") << "code page 437 read once";
}

TEST(WorkingTestReader, NoTestYetAndTheScreensFirstMissingFileIsNamed) {
    test::ScopedStationDirectory dir;
    EXPECT_FALSE(readWorkingTest(".")) << "nothing here yet";
    test::writeChartFixtures();
    std::filesystem::remove(files::MasterThirdHarmonicValues);
    EXPECT_TRUE(readWorkingTest(".")) << "readers beside the screens take what is there";
    // A try block is used because the kind, the file name and the message are all checked. FAIL
    // returns from the test, so the handler does not catch it.
    try {
        readWorkingTestForScreens(".");
        FAIL() << "the screens need every value file";
    } catch (const WorkingFileFailure& failure) {
        EXPECT_EQ(failure.kind(), WorkingFileFailure::Kind::NotOpened);
        EXPECT_EQ(failure.fileName(), files::MasterThirdHarmonicValues);
        EXPECT_EQ(std::string(failure.what()), std::string("cannot open ") + files::MasterThirdHarmonicValues);
    }
}

TEST(WorkingTestReader, AnIncompleteTestNeedsNoFilesBesideItsHeader) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    // The mark goes on the header the fixtures wrote, so it must come after them. With a value
    // file then removed, only the mark lets the screens' reader succeed.
    ASSERT_TRUE(markTestIncomplete(files::RollHeader));
    std::filesystem::remove(files::DropoutValues);
    const auto test = readWorkingTestForScreens(".");
    ASSERT_TRUE(test);
    EXPECT_TRUE(test->incomplete);
}

TEST(WorkingTestReader, ReadsTheDirectoryItIsGivenNotTheCurrentOne) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    // The path must be taken before the second scoped directory becomes the current one, or both
    // calls would read the same empty place.
    const auto elsewhere = std::filesystem::current_path();
    test::ScopedStationDirectory other;
    EXPECT_FALSE(readWorkingTest("."));
    const auto test = readWorkingTest(elsewhere);
    ASSERT_TRUE(test);
    EXPECT_TRUE(test->master.of(TestKind::Dropout).valuesRead);
}

} // namespace
} // namespace qvn
