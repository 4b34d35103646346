/*
 * Runs one pass of a single-test screen: picks the chart for the kind, reads the test, judges it,
 * draws it and acts on one key. The two early returns come before any drawing, so only a drawn
 * chart is left through leaveChart. After M or P the view closes as after any other key.
 */
#include "chart_screens/single_test_view.h"

#include "charts/draw_comparison_chart.h"
#include "charts/dropout_chart.h"
#include "charts/frequency_response_chart.h"
#include "chart_screens/leave_chart.h"
#include "chart_screens/no_test_results.h"
#include "chart_screens/print_chart_screen.h"
#include "charts/spectral_noise_chart.h"
#include "charts/third_harmonic_chart.h"
#include "core/station_directory.h"
#include "measurement/working_test_reader.h"
#include "platform/keyboard/key_codes.h"
#include "results/copy_working_file.h"
#include "results/working_file_names.h"
#include "verdict/working_verdict.h"

#include <cctype>
#include <optional>

namespace qvn {

namespace {

constexpr char MakeComparisonKey = 'M';
constexpr char PrintKey = 'P';

// The current test becomes the comparison; every copy is tried.
void makeComparison(const files::SingleTestFiles& f) {
    copyWorkingFile(f.curve, f.comparisonCurve);
    copyWorkingFile(f.values, f.comparisonValues);
    copyWorkingFile(f.header, f.comparisonHeader);
}

} // namespace

Outcome showSingleTestView(Station& station, TestKind kind) {
    const auto chart = singleTestViewChart(kind);
    if (!chart) return Outcome::ShowMenu;
    const auto test = readWorkingSingleTestForScreens(StationDirectory, kind);
    if (!test) return showNoTestResultsYet(station);
    // Kept as a copy: the verdict on the whole test is a temporary that is gone after this
    // statement, while the drawing takes a pointer to this part.
    const MeasurementVerdict verdict = judgeWorkingTest(*test, StationDirectory).of(kind);
    drawComparisonChart(station.display(), station.chartPoints(), *chart, *test, &verdict);
    const char key = static_cast<char>(std::toupper(keyCharacter(station.readKey())));
    // A test without results of its own never becomes the comparison.
    if (key == MakeComparisonKey && !test->incomplete) makeComparison(*files::singleTestFiles(kind));
    // Printed before leaveChart, which clears the picture the print is made from.
    if (key == PrintKey) printChartScreen(station, chart->sources.title);
    leaveChart(station.display());
    return Outcome::ShowMenu;
}

} // namespace qvn
