/*
 * Describes the flutter and wow screen as data: one curve of 27 points, but a value table split
 * into two groups with a heading each. The split at FlutterRows has to agree in the row positions,
 * the wow count and the two row label steps.
 */
#include "charts/flutter_wow_chart.h"

#include "measurement/row_table.h"


namespace qvn {

namespace {

constexpr size_t PointCount = 27;
// Derived so that both groups add up to PointCount; the subtraction is unsigned, so FlutterRows
// must not exceed 27.
constexpr size_t WowRows = PointCount - FlutterRows;
constexpr double HeadingFx = 0.54;

// Flutter positions come first and wow positions are appended, so entry i stays the position of
// table row i and entry FlutterRows is the first of the wow group.
std::vector<double> groupedRows() {
    std::vector<double> rows = rowPositions(FlutterRows, 0.39);
    const std::vector<double> wow = rowPositions(WowRows, 0.72);
    rows.insert(rows.end(), wow.begin(), wow.end());
    return rows;
}

} // namespace

ChartSources flutterWowSources() {
    return automaticTestSources("Flutter & WOW Test Comparison");
}

ChartDescription flutterWowChart(const ChartSources& sources) {
    ChartDescription chart;
    chart.sources = sources;
    chart.measurement = TestKind::FlutterWow;
    chart.style = ChartStyle::Points;
    chart.plotCharacter = PointMark;
    // "6.3" and "8.0" stand one point outside the bands they name, as they always have.
    chart.categoryLabels = categoryLabels(PointCount, {{0, "0.5Hz"}, {10, "6.3"}, {13, "8.0"}, {26, "200Hz"}});
    chart.table = {.rowLabels = screenRowLabels(TestKind::FlutterWow),
                   .rowFy = groupedRows(),
                   .labelFx = 0.73,
                   .testFx = 0.64,
                   .masterFx = 0.55};
    chart.header = {StandardFieldNames, 0.81, 0.67, 0.53};
    chart.steps = {
        chart_step::Values{Roll::Test},
        chart_step::Values{Roll::Master},
        chart_step::FieldNames{},
        chart_step::Identification{Roll::Test},
        chart_step::Identification{Roll::Master},
        chart_step::Texts{{{"Flutter", HeadingFx, 0.37, NoteColour}}},
        chart_step::RowLabels{0, FlutterRows},
        chart_step::Texts{{{"WOW", HeadingFx, 0.70, NoteColour}}},
        chart_step::RowLabels{FlutterRows, WowRows},
    };
    return chart;
}

} // namespace qvn
