// The real binary: a whole automatic test on the simulated bench leaves every
// curve, value, cleaned-capture and no-data file of the automatic test with
// the number of lines its layout gives.
#include "e2e/automatic_test_run.h"
#include "support/test_station.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qvn {
namespace {

size_t lineCount(const std::string& name) {
    const std::string text = test::readFile(name);
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Pieces of a capture between double quotes and line ends that hold no level.
size_t pointsWithoutData(const std::string& capture) {
    size_t count = 0;
    std::string piece;
    for (char c : capture + "\n") {
        if (c != '"' && c != '\n') {
            piece += c;
            continue;
        }
        if (piece.find("NODATA") != std::string::npos || piece.find("HIGH") != std::string::npos) ++count;
        piece.clear();
    }
    return count;
}

struct FileLines {
    const char* name;
    size_t lines;
};

// Every point of every reply of a plausible roll holds a field, so each curve has a line per token used.
const FileLines AutomaticTestFiles[] = {
    {"graftst.qvn", 101}, {"frline.qvn", 101}, {"frtest.qvn", 16}, {"nsline.qvn", 31}, {"nstext.qvn", 31},
    {"mxline.qvn", 21},   {"mxtext.qvn", 21},  {"snline.qvn", 31}, {"sntext.qvn", 31}, {"flline.qvn", 27},
    {"fltext.qvn", 27},   {"dpline.qvn", 37},  {"dptext.qvn", 37}};

class WorkingFilesAfterAutomaticTest : public ::testing::TestWithParam<const char*> {};

TEST_P(WorkingFilesAfterAutomaticTest, EveryFileHasTheLinesOfItsLayout) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    test::RollFields roll;
    roll.rollNumber = GetParam();
    const auto run = test::runHeadless(dir.path(), test::automaticTestKeys(roll) + "7");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const FileLines& file : AutomaticTestFiles) {
        ASSERT_TRUE(std::filesystem::exists(file.name)) << file.name;
        EXPECT_EQ(lineCount(file.name), file.lines) << file.name;
    }
    EXPECT_EQ(lineCount("frnodata.qvn"), pointsWithoutData(test::readFile("frgrax.qvn")));
    for (const char* capture : {"frgrax.qvn", "nsgrax.qvn", "mograx.qvn", "sngrax.qvn", "flgrax.qvn", "dpgrax.qvn"})
        EXPECT_TRUE(std::filesystem::exists(capture)) << capture;
}

// Different rolls of the simulated bench: one without points lacking data, others with a
// "NODATA" in the frequency response or in the third-harmonic reply.
INSTANTIATE_TEST_SUITE_P(Rolls, WorkingFilesAfterAutomaticTest, ::testing::Values("07", "01", "08", "13"),
    [](const auto& info) { return "Roll" + std::string(info.param); });

} // namespace
} // namespace qvn
