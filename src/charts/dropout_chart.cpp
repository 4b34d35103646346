/*
 * Builds the description of the dropout screen as data; nothing is drawn here. dropoutSources
 * supplies the automatic test's title and legends, while dropoutChart accepts any sources, so the
 * single-test view reuses the same layout with its own texts.
 */
#include "charts/dropout_chart.h"


namespace qvn {

namespace {

constexpr size_t PointCount = 11;
constexpr double HeadingFx = 0.69;
// The single horizontal line of code page 437, as wide as "DROPOUTS".
constexpr char RuleCharacter = '\xC4';
constexpr size_t RuleLength = 8;
// The product type is "PT" here, not "P/T".
constexpr FieldNames DropoutFieldNames = {"DTE", "TM",  "OX#", "PT",  "BS",  "R/L",
                                          "THK", "VSC", "CTR", "SZ",  "RL#", "OPR"};

} // namespace

ChartSources dropoutSources() {
    return automaticTestSources("DropOut Test Comparison",
                                "MASTER   P=print C=cnt", "TEST                  ");
}

ChartDescription dropoutChart(const ChartSources& sources) {
    ChartDescription chart;
    chart.sources = sources;
    chart.measurement = TestKind::Dropout;
    chart.style = ChartStyle::Lines;
    chart.plotCharacter = NoPointMark;
    // One label per point, so this list has to keep PointCount entries; the sparse categoryLabels
    // helper isn't needed when every point is named.
    chart.categoryLabels = {"20Sec", "40", "60", "80", "100", "120", "140", "160", "180", "200", "220"};
    chart.setsGraphicsMode = true;
    // The rows begin at 0.49, just under the heading at 0.44 and its rule at 0.46, so moving one
    // means moving the others.
    chart.table = {.rowLabels = screenRowLabels(TestKind::Dropout),
                   .rowFy = rowPositions(PointCount, 0.49),
                   .labelFx = 0.81,
                   .testFx = 0.78,
                   .masterFx = 0.69};
    chart.header = {DropoutFieldNames, 0.95, 0.81, 0.66};
    chart.steps = {
        chart_step::Values{Roll::Test},
        chart_step::Values{Roll::Master},
        chart_step::FieldNames{},
        chart_step::Identification{Roll::Test},
        chart_step::Identification{Roll::Master},
        chart_step::Texts{{{"DROPOUTS", HeadingFx, 0.44, NoteColour},
                           {std::string(RuleLength, RuleCharacter), HeadingFx, 0.46, NoteColour}}},
        chart_step::RowLabels{},
    };
    return chart;
}

} // namespace qvn
