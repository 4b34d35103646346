// The verdict on every chart screen and single-test view: the badge's word in
// its colour left of the title, a mark left of each failing row, and nothing
// else changed against the golden image of the screen without a verdict.
#include "charts/verdict_badge.h"

#include "charts/chart_fixtures.h"
#include "charts/chart_screen_check.h"
#include "chart_screens/chart_sequence.h"
#include "charts/draw_comparison_chart.h"
#include "chart_screens/single_test_view.h"
#include "results/working_file_names.h"
#include "support/test_station.h"
#include "verdict/limits_file.h"
#include "verdict/working_verdict.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// Tight enough that the fixture roll fails on every screen.
constexpr const char* StrictLimits = R"(
[NewBase.frequency_response]
bands = [ { from_hz = 40, to_hz = 20000, deviation_db = 0.3 } ]
[NewBase.third_harmonic]
above_master_percent = 0.01
[NewBase.maximum_output]
below_master_db = 0.0
[NewBase.spectral_noise]
ratio_below_master_db = 0.0
highest_above_master_db = 0.0
[NewBase.flutter_wow]
flutter_maximum_percent = 0.01
wow_maximum_percent = 0.01
[NewBase.dropouts]
per_time_maximum_count = 1
total_maximum_count = 5
)";

struct Screen {
    const char* golden;
    ChartDescription chart;
    bool single;
};

std::vector<Screen> allScreens() {
    const std::vector<ChartDescription> sequence = chartSequenceScreens();
    const char* goldens[] = {"frequency_response", "third_harmonic", "maximum_output",
                             "spectral_noise",     "flutter_wow",    "dropout"};
    std::vector<Screen> screens;
    for (size_t i = 0; i < sequence.size(); ++i) screens.push_back({goldens[i], sequence[i], false});
    screens.push_back({"view_frequency_response", *singleTestViewChart(TestKind::FrequencyResponse), true});
    screens.push_back({"view_third_harmonic", *singleTestViewChart(TestKind::ThirdHarmonic), true});
    screens.push_back({"view_spectral_noise", *singleTestViewChart(TestKind::SpectralNoise), true});
    screens.push_back({"view_dropout", *singleTestViewChart(TestKind::Dropout), true});
    return screens;
}

MeasurementVerdict verdictOf(const Screen& screen) {
    return test::workingVerdictOf(screen.chart);
}

uint8_t colourOf(int colourIndex) {
    // Entries 1 and 2 are the series' own; the verdict's colours are of the entries the library resets.
    return ChartPalette()[ChartPalette::entryForColourIndex(colourIndex)].colour;
}

test::PixelBox badgeBox(Verdict verdict) {
    return {BadgeX, BadgeY, 8 * static_cast<int>(verdictWord(verdict).size()), 8};
}

// Draws the screen with its verdict from the fixtures and `limits`; checks the
// badge, the marks, and that nothing else differs from the screen's golden image.
void checkScreen(const Screen& screen, const char* limits, Verdict expected) {
    SCOPED_TRACE(screen.golden);
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    if (limits) test::writeFile(LimitsFileName, limits);
    const MeasurementVerdict verdict = verdictOf(screen);
    EXPECT_EQ(verdict.verdict, expected);
    auto station = test::makeTestStation();
    test::drawFromWorkingFiles(*station, screen.chart, &verdict);
    const Framebuffer& fb = station->display().graphics;

    EXPECT_TRUE(test::labelAt(fb, BadgeX, BadgeY, verdictWord(verdict.verdict), colourOf(badgeColour(verdict.verdict))));
    std::vector<test::PixelBox> mayDiffer{badgeBox(verdict.verdict)};
    for (const FailingRow& row : verdict.failingRows) {
        const auto at = markPlace(screen.chart, row.row);
        if (!at) continue;
        EXPECT_TRUE(test::labelAt(fb, at->x, at->y, FailingRowMark, colourOf(MarkColour))) << row.label;
        mayDiffer.push_back({at->x, at->y, 8, 8});
    }
    if (expected == Verdict::Fail) {
        EXPECT_GT(mayDiffer.size(), 1u) << "a failing screen shows its marks";
    }
    EXPECT_TRUE(test::matchesGolden(fb, screen.golden, mayDiffer));
}

TEST(VerdictBadge, AFailingScreenDiffersFromItsGoldenImageOnlyInTheBadgeAndTheMarks) {
    for (const Screen& screen : allScreens()) checkScreen(screen, StrictLimits, Verdict::Fail);
}

TEST(VerdictBadge, WithoutALimitsFileEveryScreenReadsNotJudged) {
    for (const Screen& screen : allScreens()) checkScreen(screen, nullptr, Verdict::NotJudged);
}

// The six screens of a test measured on each bench: SIMULATED right of the title
// on the free part of the screen for the simulated bench and a replay, and not
// one pixel else changed; nothing at all for real instruments.
TEST(VerdictBadge, ATestNoInstrumentMeasuredIsMarkedSimulatedAndNothingElseChanges) {
    const test::PixelBox mark{SimulatedMarkX, BadgeY, 8 * static_cast<int>(std::string_view(SimulatedBenchMark).size()),
                              8};
    struct Bench {
        const char* file;
        bool marked;
    };
    for (const Bench& bench : {Bench{"bus=sim\naddress=noisy.json\n", true}, Bench{"bus=replay\naddress=r.jsonl\n", true},
                               Bench{"bus=prologix\naddress=10.0.0.5:1234\nadapter=Prologix\n", false},
                               Bench{"bus=linux-gpib\naddress=0\n", false}}) {
        const auto sequence = chartSequenceScreens();
        const char* goldens[] = {"frequency_response", "third_harmonic", "maximum_output",
                                 "spectral_noise",     "flutter_wow",    "dropout"};
        for (size_t i = 0; i < sequence.size(); ++i) {
            SCOPED_TRACE(std::string(goldens[i]) + " on " + bench.file);
            test::ScopedStationDirectory dir;
            test::writeChartFixtures();
            test::writeFile(files::TestBenchFile, bench.file);
            auto station = test::makeTestStation();
            test::drawFromWorkingFiles(*station, sequence[i]);
            const Framebuffer& fb = station->display().graphics;
            if (bench.marked) {
                EXPECT_TRUE(test::labelAt(fb, mark.x, mark.y, SimulatedBenchMark, colourOf(SimulatedMarkColour)));
                EXPECT_TRUE(test::matchesGolden(fb, goldens[i], {mark}));
            } else {
                EXPECT_TRUE(test::matchesGolden(fb, goldens[i], {}));
            }
        }
    }
}

TEST(VerdictBadge, TheSimulatedMarkCoversNothingTheScreensDraw) {
    const auto sequence = chartSequenceScreens();
    const int width = 8 * static_cast<int>(std::string_view(SimulatedBenchMark).size());
    for (const ChartDescription& chart : sequence) {
        test::ScopedStationDirectory dir;
        test::writeChartFixtures();
        auto station = test::makeTestStation();
        test::drawFromWorkingFiles(*station, chart);
        const Framebuffer& fb = station->display().graphics;
        int inked = 0;
        for (int y = BadgeY; y < BadgeY + 8; ++y)
            for (int x = SimulatedMarkX - 1; x < SimulatedMarkX + width + 1; ++x) inked += fb.pixel(x, y) != 0;
        EXPECT_EQ(inked, 0) << chart.sources.title;
    }
}

TEST(VerdictBadge, AMarkStandsInTheFreeColumnLeftOfTheValueItConcerns) {
    const auto sequence = chartSequenceScreens();
    // The master column of the frequency response table, row 1 (y 215).
    const auto fr = markPlace(sequence[0], 1);
    ASSERT_TRUE(fr);
    EXPECT_EQ(fr->x, 492 - MarkGap);
    EXPECT_EQ(fr->y, 215);
    // The compression number of lines 1-7, beside the master's at x 338 on its row (y 421).
    const auto mo = markPlace(sequence[2], 0);
    ASSERT_TRUE(mo);
    EXPECT_EQ(mo->x, 338 - MarkGap);
    EXPECT_EQ(mo->y, 421);
    // The dropout total is no row of the table: it has no mark.
    EXPECT_FALSE(markPlace(sequence[5], 11));
}

} // namespace
} // namespace qvn
