/*
 * Fills in the description of the third harmonic screen for the drawing code to work through. The
 * caller's sources decide which files and legends appear; the level axis, the table and the
 * headroom note are the same for the automatic test and the single-test view.
 */
#include "charts/third_harmonic_chart.h"

#include "results/working_file_names.h"

namespace qvn {

namespace {

constexpr size_t PointCount = 31;
constexpr double NoteFx = 0.85;

} // namespace

ChartSources thirdHarmonicSources() {
    return automaticTestSources("Third Harmonic Distortion Test Comparison",
                                files::MasterThirdHarmonicCurve, files::MasterThirdHarmonicValues,
                                files::ThirdHarmonicCurve, files::ThirdHarmonicValues);
}

ChartDescription thirdHarmonicChart(const ChartSources& sources) {
    ChartDescription chart;
    chart.sources = sources;
    chart.measurement = TestKind::ThirdHarmonic;
    chart.style = ChartStyle::Points;
    chart.plotCharacter = PointMark;
    // Point i stands for i - 10 dB, so 0dB sits at index 10 and +20 at index 30.
    chart.categoryLabels = categoryLabels(
        PointCount, {{0, "-10"}, {5, "-5"}, {10, "0dB"}, {15, "+5"}, {20, "+10"}, {25, "+15"}, {30, "+20"}});
    // Row r is 20 - r dB, the reverse of the axis. The flux is 185 nWb/m times 10 to the power
    // dB/20, rounded: +6 dB gives 185 x 1.995 = 369. Another reference level would need new labels
    // throughout.
    chart.table = {.rowLabels = {"@+20.0dB or 1850nWb/m", "@+19.0dB or 1649nWb/m", "@+18.0dB or 1470nWb/m",
                                 "@+17.0dB or 1310nWb/m", "@+16.0dB or 1167nWb/m", "@+15.0dB or 1040nWb/m",
                                 "@+14.0dB or 927nWb/m",  "@+13.0dB or 826nWb/m",  "@+12.0dB or 736nWb/m",
                                 "@+11.0dB or 656nWb/m",  "@+10.0dB or 585nWb/m",  "@+9.0dB or 521nWb/m",
                                 "@+8.0dB or 465nWb/m",   "@+7.0dB or 414nWb/m",   "@+6.0dB or 369nWb/m",
                                 "@+5.0dB or 329nWb/m",   "@+4.0dB or 293nWb/m",   "@+3.0dB or 261nWb/m",
                                 "@+2.0dB or 233nWb/m",   "@+1.0dB or 208nWb/m",   "@+0.0dB or 185nWb/m",
                                 "@-1.0dB or 165nWb/m",   "@-2.0dB or 147nWb/m",   "@-3.0dB or 131nWb/m",
                                 "@-4.0dB or 117nWb/m",   "@-5.0dB or 104nWb/m",   "@-6.0dB or 93nWb/m",
                                 "@-7.0dB or 83nWb/m",    "@-8.0dB or 74nWb/m",    "@-9.0dB or 66nWb/m",
                                 "@-10.0dB or 59nWb/m"},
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
    // verdictRows is left unset, so markPlace finds a failing row by its index in rowFy, where 0
    // is the +20 dB row.
    return chart;
}

} // namespace qvn
