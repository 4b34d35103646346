// Chart pages on paper: the legends' key hints go, every other text stays in
// its place, and a legend that was nothing but hints names its roll.
#include "charts/key_hints.h"

#include "charts/sequence_screens.h"
#include "charts/single_test_view_chart.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// Collects the sequence screens and four single-test views, so that the legend rules are checked
// on both kinds of chart.
std::vector<ChartDescription> everyScreen() {
    std::vector<ChartDescription> screens = chartSequenceScreens();
    // The result is dereferenced unchecked, so a kind may be listed here only if it has a
    // single-test view.
    for (TestKind kind : {TestKind::FrequencyResponse, TestKind::ThirdHarmonic, TestKind::SpectralNoise,
                          TestKind::Dropout})
        screens.push_back(*singleTestViewChart(kind));
    return screens;
}

TEST(KeyHints, NoLegendOnPaperNamesAKeyAndEachKeepsItsLength) {
    for (const ChartDescription& screen : everyScreen()) {
        const ChartDescription paper = withoutKeyHints(screen);
        for (const auto& [shown, printed] : {std::pair{screen.sources.masterLegend, paper.sources.masterLegend},
                                             std::pair{screen.sources.testLegend, paper.sources.testLegend}}) {
            // Equal length means a hint is replaced by other characters and not cut out, so a
            // legend takes as many character cells on paper as on the screen.
            EXPECT_EQ(printed.size(), shown.size()) << screen.sources.title;
            for (const char* hint : {"P=print", "C=cnt", "N=New", "W=Wash", "M=Make"})
                EXPECT_EQ(printed.find(hint), std::string::npos) << screen.sources.title << ": " << printed;
        }
        EXPECT_EQ(paper.sources.title, screen.sources.title);
        // Only the number of drawing steps is compared, not their contents.
        EXPECT_EQ(paper.steps.size(), screen.steps.size());
    }
}

TEST(KeyHints, ALegendOfHintsAloneNamesItsRoll) {
    const ChartDescription paper = withoutKeyHints(chartSequenceScreens()[0]);
    // rfind with position 0 can match only at the very start, so this asks whether the legend
    // begins with the word.
    EXPECT_EQ(paper.sources.masterLegend.rfind("MASTER", 0), 0u) << paper.sources.masterLegend;
    EXPECT_EQ(paper.sources.testLegend.rfind("TEST", 0), 0u) << paper.sources.testLegend;
    const ChartDescription dropouts = withoutKeyHints(chartSequenceScreens()[5]);
    EXPECT_EQ(dropouts.sources.masterLegend.rfind("MASTER ", 0), 0u) << "a legend with its own words keeps them";
}

} // namespace
} // namespace qvn
