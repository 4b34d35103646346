/*
 * Describes the maximum output screen: a 21-point curve, its value table and, below it, three
 * averaged compression numbers per roll. AverageFy ties the last part together, since its order
 * fixes both which average lands beside which frequency text and which place a failing row number
 * picks in verdictRows.
 */
#include "charts/maximum_output_chart.h"


namespace qvn {

namespace {

constexpr size_t PointCount = 21;
constexpr double ExplanationFx = 0.67;
constexpr double MasterAverageFx = 0.53;
// The averages of lines 1-7, 8-14 and 15-21 (the 10,000Hz, 1,000Hz and 100Hz rows).
constexpr std::array<double, 3> AverageFy = {0.88, 0.86, 0.84};

} // namespace

ChartSources maximumOutputSources() {
    return automaticTestSources("Maximum Output Test Comparison");
}

ChartDescription maximumOutputChart(const ChartSources& sources) {
    ChartDescription chart;
    chart.sources = sources;
    chart.measurement = TestKind::MaximumOutput;
    chart.style = ChartStyle::Points;
    chart.plotCharacter = PointMark;
    // Points are 1 dB apart starting at 0 dB, so the index equals the level: point 15 is "+15".
    chart.categoryLabels = categoryLabels(PointCount, {{0, "0dB"}, {5, "+5"}, {10, "+10"}, {15, "+15"}, {20, "+20"}});
    chart.table = {.rowLabels = screenRowLabels(TestKind::MaximumOutput),
                   .rowFy = rowPositions(21, 0.38),
                   .labelFx = 0.73,
                   .testFx = 0.64,
                   .masterFx = 0.55};
    chart.header = {StandardFieldNames, 0.81, 0.67, 0.53};
    // AverageFy runs bottom up, so its first entry, 0.88, meets the 10,000Hz text and its last,
    // 0.84, the 100Hz text; reordering either side alone would pair averages with the wrong
    // frequency.
    chart.steps = {
        chart_step::Values{Roll::Test},
        chart_step::Values{Roll::Master},
        chart_step::FieldNames{},
        chart_step::Identification{Roll::Test},
        chart_step::Identification{Roll::Master},
        chart_step::RowLabels{},
        chart_step::Texts{{{"1 dB COMPRESSION NUMBERS", 0.60, 0.82, LabelColour},
                           {"dBm @ +20.0 out -    100Hz", ExplanationFx, 0.84, LabelColour},
                           {"dBm @ +20.0 out -  1,000Hz", ExplanationFx, 0.86, LabelColour},
                           {"dBm @ +20.0 out - 10,000Hz", ExplanationFx, 0.88, LabelColour}}},
        chart_step::CompressionAverages{Roll::Master, MasterAverageFx, AverageFy},
        chart_step::CompressionAverages{Roll::Test, 0.60, AverageFy},
    };
    // A compression number that fails is marked beside the master's, lines 1-7 first.
    for (double fy : AverageFy) chart.verdictRows.push_back({MasterAverageFx, fy});
    return chart;
}

} // namespace qvn
