/*
 * Describes the frequency response screen: a 101-point curve with a table of 16 levels. The caller
 * passes both the sources and the caption over the value columns, because the automatic test
 * compares against a master and the single-test view against another test.
 */
#include "charts/frequency_response_chart.h"


namespace qvn {

namespace {

constexpr size_t PointCount = 101;
// Equal to the table's masterFx, so the captions start where the master column does; their lines
// at 0.39 and 0.41 sit just above the first row at 0.43.
constexpr double CaptionFx = 0.77;
constexpr const char* LevelCaption = " db Level | Freq";
constexpr double LevelCaptionFy = 0.39;
constexpr double ColumnCaptionFy = 0.41;
// The frequency response values are the first four characters of an instrument token.
constexpr size_t ValueWidth = 4;

} // namespace

ChartSources frequencyResponseSources() {
    return automaticTestSources("Frequency Response Test Comparison",
                                "    P=print C=cnt    ", "    N=New W=Wash    ");
}

ChartDescription frequencyResponseChart(const ChartSources& sources, std::string_view columnCaption) {
    ChartDescription chart;
    chart.sources = sources;
    chart.measurement = TestKind::FrequencyResponse;
    chart.style = ChartStyle::Lines;
    chart.plotCharacter = NoPointMark;
    // Label positions follow the logarithmic sweep, where point i lies at 40 * 500^(i/100) Hz:
    // point 52 comes to about 1013 Hz and is labelled "1", in kHz.
    chart.categoryLabels = categoryLabels(PointCount, {{0, ".04Hz"}, {15, ".1"}, {26, ".2"}, {41, ".5"}, {52, "1"},
                                                       {63, "2"}, {78, "5"}, {89, "10"}, {100, "20kHz"}});
    chart.setsGraphicsMode = true;
    chart.table = {.rowLabels = screenRowLabels(TestKind::FrequencyResponse),
                   .rowFy = rowPositions(16, 0.43),
                   .labelFx = 0.90,
                   .testFx = 0.84,
                   .masterFx = 0.77,
                   .width = ValueWidth};
    chart.header = {StandardFieldNames, 0.96, 0.82, 0.68};
    chart.steps = {
        chart_step::Texts{{{LevelCaption, CaptionFx, LevelCaptionFy, MasterColour},
                           {std::string(columnCaption), CaptionFx, ColumnCaptionFy, MasterColour}}},
        chart_step::Values{Roll::Test},
        chart_step::Values{Roll::Master},
        chart_step::RowLabels{},
        chart_step::FieldNames{},
        chart_step::Identification{Roll::Test},
        chart_step::Identification{Roll::Master},
        chart_step::DottedLine{},
    };
    return chart;
}

} // namespace qvn
