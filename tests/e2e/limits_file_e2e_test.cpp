// The real binary and "limits.toml": init writes the commented defaults once
// and leaves an edited file alone; a broken file is shown at start with its
// line until a key, and the station runs on.
#include "charts/verdict_badge.h"
#include "e2e/automatic_test_run.h"
#include "platform/pgchart/chart_palette.h"
#include "storage/archive_fixture.h"
#include "storage/archive_verdict.h"
#include "support/image_magick.h"
#include "support/test_station.h"
#include "verdict/default_limits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sys/stat.h>

namespace qvn {
namespace {

// A syntax error on line 7: a value missing after "=".
constexpr const char* BrokenLimits = "version = 1\n"
                                     "\n"
                                     "[NewBase.dropouts]\n"
                                     "# counts per time row\n"
                                     "per_time_maximum_count = 30\n"
                                     "\n"
                                     "total_maximum_count =\n";

// The edited text is a single comment line, far from the defaults, so a second init that wrote
// anything to the file would show at once.
TEST(LimitsFileE2e, InitWritesTheDefaultsOnceAndNeverOverwrites) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    EXPECT_EQ(test::readFile(dir.path() / "limits.toml"), std::string(DefaultLimitsText));
    test::writeFile(dir.path() / "limits.toml", "# the service engineer's\n");
    ASSERT_EQ(test::initStation(dir.path()), 0);
    EXPECT_EQ(test::readFile(dir.path() / "limits.toml"), "# the service engineer's\n");
}

TEST(LimitsFileE2e, ABrokenFileIsShownWithItsLineUntilAKeyAndTheStationRunsOn) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    test::writeFile("limits.toml", BrokenLimits);
    // A key for the notice, then key 7 on the main menu.
    const auto run = test::runHeadless(dir.path(), " 7");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string notice = test::readFile(test::dumpPath(1, "txt"));
    EXPECT_NE(notice.find("The Limits File Cannot Be Used: Every Verdict Reads NOT JUDGED"), std::string::npos) << notice;
    EXPECT_NE(notice.find("limits.toml line 7, column"), std::string::npos) << notice;
    EXPECT_NE(run.out.find("limits.toml line 7, column"), std::string::npos) << run.out;
    EXPECT_TRUE(std::filesystem::exists(test::dumpPath(2, "png"))) << "the main menu after the key";
}

TEST(LimitsFileE2e, WithABrokenFileATestIsStoredReviewedAndChartedAsNotJudged) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    test::writeFile("limits.toml", BrokenLimits);
    // The notice at start and again after the test's restart; then key 5, Enter, y, and off the first chart.
    const std::string testKeys = test::automaticTestKeys();
    // The first space answers the notice at start and the second the one after the restart;
    // without the second, the 5 would be taken by the notice and every later key would arrive one
    // screen too early.
    const auto run = test::runHeadless(dir.path(), " " + testKeys + " 5<Enter>y<Right>7");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto records = test::archivedRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(storedVerdict(records[0].files), notJudged());
    // The verdict file is looked up by its number as well, because the comparison above does not
    // show whether the verdict was read from a stored file.
    const auto stored = std::find_if(records[0].files.begin(), records[0].files.end(),
                                     [](const StoredFile& f) { return f.number == VerdictFileNumber; });
    ASSERT_NE(stored, records[0].files.end()) << "stored, not merely missing";
    EXPECT_NE(stored->content.find("\"NOT JUDGED\""), std::string::npos);

    // Dumps are numbered by the key they wait for. After the first space and the test's own keys
    // come the second space, 5, Enter and y, so the screen that y answers is the key count plus 5,
    // and the chart that y opens is the next dump.
    const size_t prompt = test::keyCount(testKeys) + 5;
    const std::string promptDump = test::readFile(test::dumpPath(prompt, "txt"));
    EXPECT_NE(promptDump.find("Verdict: NOT JUDGED"), std::string::npos) << promptDump;
    // The skip ends the test here, after the checks of the archive and the prompt, so those still
    // count on a machine without ImageMagick.
    if (!testing::haveConvert()) GTEST_SKIP() << "ImageMagick is needed to read the chart dump";
    const auto chart = testing::readRgbWithConvert(test::dumpPath(prompt + 1, "png"), Framebuffer::Width, Framebuffer::Height);
    ASSERT_EQ(chart.size(), static_cast<size_t>(Framebuffer::Width * Framebuffer::Height));
    // Three lookups lead to the colour on the screen: the colour index of the badge gives a chart
    // palette entry, that entry gives a VGA colour number, and the default VGA palette turns the
    // number into RGB.
    const Rgb cyan =
        defaultVgaPalette()[ChartPalette()[ChartPalette::entryForColourIndex(badgeColour(Verdict::NotJudged))].colour];
    // The box is 80 by 8 pixels, eight columns for each of the ten characters of NOT JUDGED. Of
    // its 640 pixels more than 60 must have exactly the badge colour, which leaves room for the
    // shape of the letters.
    int lit = 0;
    for (int y = BadgeY; y < BadgeY + 8; ++y)
        for (int x = BadgeX; x < BadgeX + 80; ++x) lit += chart[static_cast<size_t>(y * Framebuffer::Width + x)] == cyan;
    EXPECT_GT(lit, 60) << "\"NOT JUDGED\" in light cyan left of the title";
}

// One unusable limits.toml: make puts it into the current directory, and problem is the message
// that must stand whole on standard output and with its first 60 characters in the notice.
struct HostileFileCase {
    const char* name;
    std::function<void()> make;
    const char* problem;
};

// Without this GoogleTest would print the bytes of the struct in place of a readable case name.
void PrintTo(const HostileFileCase& c, std::ostream* os) { *os << c.name; }

class HostileLimitsFileE2e : public ::testing::TestWithParam<HostileFileCase> {};

// Neither a hang at start (a FIFO), nor the memory filled (a link to /dev/zero), nor an
// end with exit code 2 (a loop of links): the notice, and the station runs on.
TEST_P(HostileLimitsFileE2e, IsShownAtStartAndTheTestIsStoredNotJudged) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    // The init has just written a regular limits.toml, and neither mkfifo nor create_symlink
    // replaces an existing name, so it has to go before make runs.
    std::filesystem::remove("limits.toml");
    GetParam().make();
    const std::string testKeys = test::automaticTestKeys();
    const auto run = test::runHeadless(dir.path(), " " + testKeys + " 7");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string notice = test::readFile(test::dumpPath(1, "txt"));
    EXPECT_NE(notice.find("The Limits File Cannot Be Used: Every Verdict Reads NOT JUDGED"), std::string::npos) << notice;
    // The screen wraps a long line; the standard output has it whole.
    EXPECT_NE(notice.find(std::string(GetParam().problem).substr(0, 60)), std::string::npos) << notice;
    EXPECT_NE(run.out.find(GetParam().problem), std::string::npos) << run.out;
    const auto records = test::archivedRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(storedVerdict(records[0].files), notJudged());
}

// Opening a FIFO to read waits for a writer, and /dev/zero has no end, so these must be refused by
// their type before any reading. NanTolerance differs: the file reads and parses well, but the
// value is refused. Its column 19 is where nan starts, after the 15 letters of maximum_percent and
// the three characters of " = ".
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileLimitsFileE2e,
    ::testing::Values(
        HostileFileCase{"Fifo", [] { ASSERT_EQ(::mkfifo("limits.toml", 0644), 0); },
                        "limits.toml: cannot be read: it is a FIFO, not a regular file"},
        HostileFileCase{"LinkToDevZero", [] { std::filesystem::create_symlink("/dev/zero", "limits.toml"); },
                        "limits.toml: cannot be read: it is a character device, not a regular file"},
        HostileFileCase{"LoopOfLinks",
                        [] {
                            // A link may be made before its target exists, so the order works; the
                            // second link closes the loop, and opening either name then fails with
                            // too many levels.
                            std::filesystem::create_symlink("limits.toml", "limits.toml.link");
                            std::filesystem::create_symlink("limits.toml.link", "limits.toml");
                        },
                        "limits.toml: cannot be read: Too many levels of symbolic links"},
        HostileFileCase{"NanTolerance",
                        [] { test::writeFile("limits.toml", "[NewBase.third_harmonic]\nmaximum_percent = nan\n"); },
                        "limits.toml line 2, column 19: NewBase.third_harmonic.maximum_percent must be a finite number of 0 or more, not nan"}),
    [](const auto& info) { return std::string(info.param.name); });

// The single 7 must reach the main menu directly. The last check carries the proof, since a notice
// would have put the name of the file on standard output.
TEST(LimitsFileE2e, AGoodFileShowsNothingAtStart) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    const auto run = test::runHeadless(dir.path(), "7");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(test::dumpPath(1, "png"))) << "the main menu at once";
    EXPECT_EQ(run.out.find("limits.toml"), std::string::npos) << run.out;
}

} // namespace
} // namespace qvn
