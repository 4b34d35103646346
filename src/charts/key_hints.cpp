#include "charts/key_hints.h"

#include <array>
#include <string_view>

namespace qvn {

namespace {

// The single-test views cut the last one short where their legends have no room.
constexpr std::array<std::string_view, 5> KeyHints{"P=print C=cnt", "N=New W=Wash", "M=Make Comparison",
                                                   "M=Make Comparisn", "M=Make Comp."};

// Blanks of the same length keep the legend's box and the other texts where the screen has them.
void blankHints(std::string& legend) {
    for (std::string_view hint : KeyHints)
        for (size_t at; (at = legend.find(hint)) != std::string::npos;)
            legend.replace(at, hint.size(), hint.size(), ' ');
}

// A legend that held nothing but hints names its roll instead, so that its line still says whose it is.
void nameIfBlank(std::string& legend, std::string_view roll) {
    if (legend.find_first_not_of(' ') == std::string::npos && legend.size() >= roll.size())
        legend.replace(0, roll.size(), roll);
}

} // namespace

ChartDescription withoutKeyHints(ChartDescription chart) {
    blankHints(chart.sources.masterLegend);
    blankHints(chart.sources.testLegend);
    nameIfBlank(chart.sources.masterLegend, "MASTER");
    nameIfBlank(chart.sources.testLegend, "TEST");
    return chart;
}

} // namespace qvn
