/*
 * Describes the spectral noise screen: 31 bands as a curve and a table, and beside them a block of
 * figures derived from the bands. Each figure is placed by hand below its heading, and verdictRows
 * repeats two of those positions, so the steps and the verdict rows must be changed together.
 */
#include "charts/spectral_noise_chart.h"


namespace qvn {

namespace {

constexpr size_t PointCount = 31;
constexpr double NoiseValueFx = 0.83;

} // namespace

ChartSources spectralNoiseSources() {
    return automaticTestSources("ANSI Weighted Spectral Noise Test Comparison");
}

ChartDescription spectralNoiseChart(const ChartSources& sources) {
    ChartDescription chart;
    chart.sources = sources;
    chart.measurement = TestKind::SpectralNoise;
    chart.style = ChartStyle::Points;
    chart.plotCharacter = PointMark;
    // Ten third-octave bands make a decade, so matching digits sit ten points apart: ".1" at 7,
    // "1" at 17, "10" at 27.
    chart.categoryLabels = categoryLabels(PointCount, {{0, ".02"}, {4, ".05"}, {7, ".1"}, {10, ".2"}, {14, ".5"},
                                                       {17, "1"}, {20, "2"}, {24, "5"}, {27, "10"}, {30, "20"}});
    chart.table = {.rowLabels = screenRowLabels(TestKind::SpectralNoise),
                   .rowFy = rowPositions(31, 0.38),
                   .labelFx = 0.73,
                   .testFx = 0.64,
                   .masterFx = 0.55};
    chart.header = {StandardFieldNames, 0.81, 0.67, 0.53};
    // In the noise block the master's figure stands above the test's: under "Lowest Noise:" at
    // 0.66 come 0.68 and 0.70, under "Ratio:" at 0.82 come 0.84 and 0.86.
    chart.steps = {
        chart_step::Values{Roll::Test},
        chart_step::Values{Roll::Master},
        chart_step::FieldNames{},
        chart_step::Identification{Roll::Test},
        chart_step::Identification{Roll::Master},
        chart_step::RowLabels{},
        chart_step::Texts{{{"Lowest Noise:", 0.82, 0.66, NoteColour},
                           {"Highest Noise:", 0.82, 0.73, NoteColour},
                           {"Signal to Noise", 0.81, 0.80, NoteColour},
                           {"Ratio:", 0.86, 0.82, NoteColour}}},
        chart_step::NoiseExtremes{Roll::Master, NoiseValueFx, 0.68, 0.75},
        chart_step::NoiseExtremes{Roll::Test, NoiseValueFx, 0.70, 0.77},
        chart_step::NoiseRatio{Roll::Test, NoiseValueFx, 0.86},
        chart_step::NoiseRatio{Roll::Master, NoiseValueFx, 0.84},
    };
    // The highest band and the ratio are marked beside the test's figures.
    chart.verdictRows = {{NoiseValueFx, 0.77}, {NoiseValueFx, 0.86}};
    return chart;
}

} // namespace qvn
