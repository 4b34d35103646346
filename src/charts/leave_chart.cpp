/*
 * Clears the graphics screen before switching the display to its default text mode.
 */
#include "charts/leave_chart.h"

namespace qvn {

void leaveChart(Station& station) {
    station.display().graphics.clear();
    station.display().setDefaultTextMode();
}

} // namespace qvn
