/*
 * Drives showChartSequence with scripted keys and checks what a key does on each of the six
 * comparison screens: go on, print and go on, save the test as a master set, or leave for the main
 * menu. The keys are given to the station before the run; afterwards its chart points tell how
 * many screens were shown, and keys left over tell where reading stopped. Files are named relative
 * to the working directory, so a ScopedStationDirectory must exist before the fixtures are
 * written. The last tests call saveAsMasterSet directly.
 */
#include "chart_screens/chart_sequence.h"

#include "charts/chart_fixtures.h"
#include "results/incomplete_test_mark.h"
#include "results/working_file_names.h"
#include "support/cups_test_server.h"
#include "support/test_station.h"
#include "install/install_printer_library.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qvn {
namespace {

namespace fs = std::filesystem;

// The station files each screen's chart points under these titles, so they must match the drawn
// titles exactly.
const char* const Titles[] = {"Frequency Response Test Comparison", "Third Harmonic Distortion Test Comparison",
                              "Maximum Output Test Comparison", "ANSI Weighted Spectral Noise Test Comparison",
                              "Flutter & WOW Test Comparison", "DropOut Test Comparison"};

// Keeps the station alive after the run, so that a test can still look at its display, its chart
// points and its unread keys.
struct SequenceRun {
    Outcome outcome;
    std::unique_ptr<Station> station;
    size_t screensShown() const { return station->chartPoints().size(); }
};

SequenceRun runSequence(const std::string& keys) {
    test::writeChartFixtures();
    auto station = test::makeTestStation({.keys = keys});
    const Outcome outcome = showChartSequence(*station);
    return {outcome, std::move(station)};
}

void expectMainMenuNext(const SequenceRun& run) {
    EXPECT_EQ(run.outcome, Outcome::ShowMenu);
    EXPECT_FALSE(run.station->display().inGraphics()) << "back in the default text mode";
}

TEST(ChartSequence, ContinuingThroughAllSixScreensEndsAtTheMainMenu) {
    // The first five keys go on in either case. The last key differs on purpose: on the sixth
    // screen C, Enter and an unrelated key all lead to the menu.
    for (const char* keys : {"CCCCCC", "ccccc<Enter>", "CCCCCx"}) {
        SCOPED_TRACE(keys);
        test::ScopedStationDirectory dir;
        SequenceRun run = runSequence(keys);
        expectMainMenuNext(run);
        EXPECT_EQ(run.screensShown(), 6u);
        for (const char* title : Titles) EXPECT_TRUE(run.station->chartPoints().contains(title)) << title;
        EXPECT_TRUE(run.station->keys().empty());
    }
}

TEST(ChartSequence, ACursorOrFunctionKeyOnAnyScreenReturnsToTheMainMenu) {
    for (size_t screen = 0; screen < 6; ++screen)
        for (const char* key : {"<Up>", "<F1>", "C"}) {
            // On the first five screens C goes on to the next; only on the sixth is it a way out.
            if (screen < 5 && std::string(key) == "C") continue;
            SCOPED_TRACE(std::to_string(screen) + key);
            test::ScopedStationDirectory dir;
            // Enough Cs to reach the screen, then the key under test, then a Z that must stay
            // unread. For screen 2 and F1 the keys are "CC<F1>Z", and three screens are shown.
            SequenceRun run = runSequence(std::string(screen, 'C') + key + "Z");
            expectMainMenuNext(run);
            EXPECT_EQ(run.screensShown(), screen + 1);
            ASSERT_FALSE(run.station->keys().empty()) << "the key after the way out is not read";
        }
}

size_t filesIn(const fs::path& folder) {
    // directory_iterator throws on a folder that does not exist, and no folder simply means no
    // prints.
    if (!fs::exists(folder)) return 0;
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(ChartSequence, PrintPrintsTheScreenAndGoesOnToTheNextWithoutAFurtherKey) {
    test::ScopedStationDirectory dir;
    test::ScopedNoCups noCups;
    // Must come before the run: without the library in the station's directory a print fails, as
    // the next test shows.
    installPrinterLibrary(dir.path());
    // Six keys for six screens, in both cases. If a print waited for another key, the keys would
    // run out before the last screen.
    SequenceRun run = runSequence("PpPpPP");
    expectMainMenuNext(run);
    EXPECT_EQ(run.screensShown(), 6u);
    EXPECT_TRUE(run.station->keys().empty());
    EXPECT_EQ(filesIn("prints"), 6u) << "one print of each screen";
}

TEST(ChartSequence, AFailedPrintShowsItsErrorLineAndTheNextScreenFollowsInGraphics) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    // No driver library in the directory: the print fails at its first call.
    // The space takes the kept error line away.
    auto station = test::makeTestStation({.keys = "P <Up>"});
    ::testing::internal::CaptureStdout();
    // Called directly and not through runSequence, so that stdout is captured around the sequence
    // alone.
    const Outcome outcome = showChartSequence(*station);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(outcome, Outcome::ShowMenu);
    EXPECT_NE(out.find("Error: gxOpenLib "), std::string::npos) << out;
    EXPECT_NE(out.find("Press a key to go on"), std::string::npos) << out;
    // P was pressed on the first screen and the cursor key left from the second, so exactly two
    // screens have points.
    EXPECT_EQ(station->chartPoints().size(), 2u) << "the third harmonic screen came next";
    EXPECT_FALSE(station->display().inGraphics());
}

// The thirteen set files and the files they are saved from.
std::vector<std::pair<std::string, std::string>> savedFiles(MasterSet set) {
    // Entries without a savedFrom are left out: no file of the test belongs in their place. Number
    // 4, the no-data list, is one of them.
    std::vector<std::pair<std::string, std::string>> out;
    for (const MasterSetEntry& e : MasterSetMapping)
        if (e.savedFrom) out.emplace_back(masterSetFileName(set, e.number), e.savedFrom);
    return out;
}

TEST(ChartSequence, NAndWSaveTheThirteenFilesButNeverNumberFourAndReturnToTheMainMenu) {
    for (const auto& [keys, set] : {std::pair{"n", MasterSet::NewBase}, std::pair{"N", MasterSet::NewBase},
                                    std::pair{"W", MasterSet::WashBase}, std::pair{"w", MasterSet::WashBase}}) {
        SCOPED_TRACE(keys);
        test::ScopedStationDirectory dir;
        const std::string installedNoData = "the master roll's no-data list\n";
        // Put there before the run, so that overwriting or removing it would show.
        test::writeFile(masterSetFileName(set, 4), installedNoData);
        SequenceRun run = runSequence(std::string(keys) + "Z");
        expectMainMenuNext(run);
        // Saving leaves at once from the first screen.
        EXPECT_EQ(run.screensShown(), 1u);
        const auto saved = savedFiles(set);
        // Checked before the loop, which would pass without comparing anything if the mapping gave
        // no files.
        EXPECT_EQ(saved.size(), 13u);
        for (const auto& [target, source] : saved) EXPECT_EQ(test::readFile(target), test::readFile(source)) << target;
        EXPECT_EQ(test::readFile(masterSetFileName(set, 4)), installedNoData);
        const MasterSet other = set == MasterSet::NewBase ? MasterSet::WashBase : MasterSet::NewBase;
        // Saving one set must not create any of the fourteen files of the other.
        for (int n = 1; n <= 14; ++n) EXPECT_FALSE(fs::exists(masterSetFileName(other, n)));
    }
}

TEST(ChartSequence, NAndWOnALaterScreenAreOtherKeys) {
    test::ScopedStationDirectory dir;
    // C goes on to the second screen, where N is an ordinary key: it leaves for the menu and saves
    // nothing.
    SequenceRun run = runSequence("CN");
    expectMainMenuNext(run);
    EXPECT_EQ(run.screensShown(), 2u);
    EXPECT_FALSE(fs::exists(masterSetFileName(MasterSet::NewBase, 1)));
}

TEST(SaveAsMasterSet, AFailedCopyLeavesItsTargetAndTheOthersAreMade) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    // The source of nb6.qvn. With it gone that one copy fails, and the older target must survive
    // instead of being emptied or removed. Files numbered below and above it are checked to show
    // that the failure does not stop the others.
    fs::remove(files::ThirdHarmonicValues);
    test::writeFile("nb6.qvn", "older\n");
    saveAsMasterSet(MasterSet::NewBase);
    EXPECT_EQ(test::readFile("nb6.qvn"), "older\n");
    EXPECT_EQ(test::readFile("nb14.qvn"), test::readFile(files::DropoutValues));
    EXPECT_EQ(test::readFile("nb1.qvn"), test::readFile(files::FrequencyResponseCurve));
    EXPECT_FALSE(fs::exists("nb4.qvn"));
}

TEST(SaveAsMasterSet, AnIncompleteTestIsNeverMadeAMaster) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    test::writeFile("nb1.qvn", "older\n");
    // The mark goes into the roll header, yet it must block the whole set. Asserted, because an
    // unmarked test would be saved and the checks below would fail for the wrong reason.
    ASSERT_TRUE(markTestIncomplete(files::RollHeader));
    saveAsMasterSet(MasterSet::NewBase);
    EXPECT_EQ(test::readFile("nb1.qvn"), "older\n");
    EXPECT_FALSE(fs::exists("nb3.qvn")) << "not the new header over the older curves either";
}

} // namespace
} // namespace qvn
