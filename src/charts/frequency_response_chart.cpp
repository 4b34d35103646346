/*
 * Describes the frequency response screen for drawComparisonChart. The curve has 101 points joined
 * by lines, but only 16 levels are listed as text, read from the separate value files. The caller
 * chooses the caption over the value columns, so the same layout can serve other sources than the
 * automatic test's.
 */
#include "charts/frequency_response_chart.h"

#include "results/working_file_names.h"

namespace qvn {

namespace {

constexpr size_t PointCount = 101;
constexpr double CaptionFx = 0.77;
constexpr const char* LevelCaption = " db Level | Freq";
constexpr double LevelCaptionFy = 0.39;
constexpr double ColumnCaptionFy = 0.41;
// The frequency response values are the first four characters of an instrument token.
constexpr size_t ValueWidth = 4;

} // namespace

ChartSources frequencyResponseSources() {
    return automaticTestSources("Frequency Response Test Comparison",
                                files::MasterFrequencyResponseCurve, files::MasterFrequencyResponseValues,
                                files::FrequencyResponseCurve, files::FrequencyResponseValues,
                                "    P=print C=cnt    ", "    N=New W=Wash    ");
}

ChartDescription frequencyResponseChart(const ChartSources& sources, std::string_view columnCaption) {
    ChartDescription chart;
    chart.sources = sources;
    chart.measurement = TestKind::FrequencyResponse;
    chart.style = ChartStyle::Lines;
    chart.plotCharacter = NoPointMark;
    // The labels sit where a logarithmic axis of 100 steps from 40 Hz to 20 kHz puts them: 1 kHz
    // is log(1000/40) / log(20000/40) = 0.518 of the way, hence point 52. Changing PointCount or
    // either end moves every label in between.
    chart.categoryLabels = categoryLabels(PointCount, {{0, ".04Hz"}, {15, ".1"}, {26, ".2"}, {41, ".5"}, {52, "1"},
                                                       {63, "2"}, {78, "5"}, {89, "10"}, {100, "20kHz"}});
    chart.setsGraphicsMode = true;
    // Token r of a value file stands beside label r, so the files list 20 kHz first, the reverse
    // of the plot. The painter keeps only the first four characters: "-0.53" is shown as "-0.5".
    chart.table = {.rowLabels = {"@20kHz", "@16.5kHz", "@14.5kHz", "@12kHz", "@10kHz", "@8.3kHz", "@6.5kHz", "@4kHz",
                                 "@2kHz", "@1kHz", "@500Hz", "@250Hz", "@120Hz", "@65Hz", "@50Hz", "@40Hz"},
                   .rowFy = rowPositions(16, 0.43),
                   .labelFx = 0.90,
                   .testFx = 0.84,
                   .masterFx = 0.77,
                   .width = ValueWidth};
    chart.header = {StandardFieldNames, 0.96, 0.82, 0.68};
    // The captions at 0.39 and 0.41 go above the value columns. The dotted line comes last, so its
    // dots lie over whatever was drawn before: x 248, every third row from 24 to 441.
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
