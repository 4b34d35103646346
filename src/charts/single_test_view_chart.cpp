/*
 * Turns a test kind into a comparison screen by calling the automatic test's chart builder with a
 * different title and legends. Layout, scale and steps stay the builder's, so a change to one of
 * those four charts shows up in its single-test view too.
 */
#include "charts/single_test_view_chart.h"

#include "charts/dropout_chart.h"
#include "charts/frequency_response_chart.h"
#include "charts/spectral_noise_chart.h"
#include "charts/third_harmonic_chart.h"

namespace qvn {

namespace {

constexpr const char* ComparisonColumnCaption = "COMP. TEST";

struct ViewTexts {
    const char* title;
    const char* comparisonLegend;
    const char* currentLegend;
};

// The comparison roll takes the master's slot and the current roll the test's, so the builders
// need no special case. Members not named here keep their defaults.
ChartSources viewSources(const ViewTexts& texts) {
    return {.title = texts.title, .masterLegend = texts.comparisonLegend, .testLegend = texts.currentLegend};
}

} // namespace

std::optional<ChartDescription> singleTestViewChart(TestKind kind) {
    ChartDescription chart;
    // Key hints in these legends have to match the spellings in key_hints.cpp exactly, such as
    // "M=Make Comp.", or withoutKeyHints leaves them on the page. Maximum output and flutter and
    // wow have no view and end in nullopt.
    switch (kind) {
    case TestKind::FrequencyResponse:
        chart = frequencyResponseChart(viewSources({"Selected Frequency Response Test Comparison",
                                                        "    P=print C=cnt    ", "   M=Make Comparison"}),
                                       ComparisonColumnCaption);
        break;
    case TestKind::ThirdHarmonic:
        chart = thirdHarmonicChart(viewSources({"Selected Third Harmonic Distortion Test Comparison",
                                                    "COMPARISON         P=print C=cnt",
                                                    "TEST     M=Make Comp.           "}));
        break;
    case TestKind::SpectralNoise:
        chart = spectralNoiseChart(viewSources({"Selected Spectral Noise Test Comparison",
                                                    "COMPARISON         P=print C=cnt",
                                                    "TEST       M=Make Comparison    "}));
        break;
    case TestKind::Dropout:
        chart = dropoutChart(viewSources({"Selected DropOut Test Comparison", "COMPARS. P=print C=cnt",
                                              "TEST  M=Make Comparisn"}));
        break;
    default: return std::nullopt;
    }
    // A view stands alone: it always sets up the graphics screen itself.
    chart.setsGraphicsMode = true;
    return chart;
}

} // namespace qvn
