#include "chart_screens/chart_sequence.h"

#include "charts/draw_comparison_chart.h"
#include "charts/dropout_chart.h"
#include "charts/flutter_wow_chart.h"
#include "charts/frequency_response_chart.h"
#include "chart_screens/leave_chart.h"
#include "charts/maximum_output_chart.h"
#include "chart_screens/no_test_results.h"
#include "chart_screens/print_chart_screen.h"
#include "charts/spectral_noise_chart.h"
#include "charts/third_harmonic_chart.h"
#include "core/station_directory.h"
#include "measurement/working_test_reader.h"
#include "platform/keyboard/key_codes.h"
#include "results/copy_working_file.h"
#include "results/incomplete_test_mark.h"
#include "verdict/working_verdict.h"

#include <cctype>

namespace qvn {

namespace {

constexpr char PrintKey = 'P';
constexpr char ContinueKey = 'C';
constexpr char NewBaseKey = 'N';
constexpr char WashBaseKey = 'W';

} // namespace


Outcome showChartSequence(Station& station) {
    const auto test = readWorkingTestForScreens(StationDirectory);
    if (!test) return showNoTestResultsYet(station);
    return showChartSequence(station, *test, judgeWorkingTest(*test, StationDirectory));
}

Outcome showChartSequence(Station& station, const RollTest& test, const TestVerdict& verdict) {
    // The sequence only runs forward.
    const std::vector<ChartDescription> screens = chartSequenceScreens();
    for (size_t screen = 0; screen < screens.size(); ++screen) {
        drawComparisonChart(station.display(), station.chartPoints(), screens[screen], test,
                            &verdict.of(screens[screen].measurement));
        // Letters in either case; cursor and function keys deliver 0 and count as other keys.
        const char key = static_cast<char>(std::toupper(keyCharacter(station.readKey())));
        // The sequence goes on after a print whether it worked or not.
        if (key == PrintKey) printChartScreen(station, screens[screen].sources.title);
        if (key == PrintKey || key == ContinueKey) continue;
        // A test without results of its own is never made a master, nor said to be.
        if (screen == 0 && (key == NewBaseKey || key == WashBaseKey) && !test.incomplete) {
            const MasterSet set = key == NewBaseKey ? MasterSet::NewBase : MasterSet::WashBase;
            if (saveAsMasterSet(set))
                station.events().record("master-set-saved", {{"set", set == MasterSet::NewBase ? "N" : "W"}});
        }
        break;
    }
    leaveChart(station.display());
    return Outcome::ShowMenu;
}

bool saveAsMasterSet(MasterSet set) {
    // A test marked incomplete has another run's files beside its header: no master is made of them.
    if (testMarkedIncomplete(files::RollHeader)) return false;
    // Every copy is tried; a failed one leaves its set file as it was.
    for (const MasterSetEntry& entry : MasterSetMapping)
        if (entry.savedFrom != nullptr) copyWorkingFile(entry.savedFrom, masterSetFileName(set, entry.number));
    return true;
}

} // namespace qvn
