/*
 * Describes the third harmonic distortion screen: 31 levels drawn as points, a table with a row
 * per level for both rolls, and a fixed note. The sources are a parameter so that the single-test
 * view can use the same layout under another title.
 */
#include "charts/third_harmonic_chart.h"


namespace qvn {

namespace {

constexpr size_t PointCount = 31;
constexpr double NoteFx = 0.85;

} // namespace

ChartSources thirdHarmonicSources() {
    return automaticTestSources("Third Harmonic Distortion Test Comparison");
}

ChartDescription thirdHarmonicChart(const ChartSources& sources) {
    ChartDescription chart;
    chart.sources = sources;
    chart.measurement = TestKind::ThirdHarmonic;
    chart.style = ChartStyle::Points;
    chart.plotCharacter = PointMark;
    // One point per dB starting at -10, so a level sits at index level + 10: "+5" is point 15.
    // Changing PointCount means placing these labels again.
    chart.categoryLabels = categoryLabels(
        PointCount, {{0, "-10"}, {5, "-5"}, {10, "0dB"}, {15, "+5"}, {20, "+10"}, {25, "+15"}, {30, "+20"}});
    chart.table = {.rowLabels = screenRowLabels(TestKind::ThirdHarmonic),
                   .rowFy = rowPositions(31, 0.38),
                   .labelFx = 0.73,
                   .testFx = 0.64,
                   .masterFx = 0.55};
    chart.header = {StandardFieldNames, 0.81, 0.67, 0.53};
    chart.steps = {
        chart_step::Values{Roll::Test},
        chart_step::Values{Roll::Master},
        chart_step::FieldNames{},
        chart_step::Texts{{{"Note:", NoteFx, 0.29, NoteColour},
                           {"HEADROOM is", NoteFx, 0.31, NoteColour},
                           {"the lowest", NoteFx, 0.33, NoteColour},
                           {"2.*% break.", NoteFx, 0.35, NoteColour}}},
        chart_step::Identification{Roll::Test},
        chart_step::Identification{Roll::Master},
        chart_step::RowLabels{},
    };
    return chart;
}

} // namespace qvn
