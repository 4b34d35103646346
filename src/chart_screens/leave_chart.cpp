/*
 * Clears the picture while graphics are on, then restores text mode.
 */
#include "chart_screens/leave_chart.h"

namespace qvn {

void leaveChart(Display& display) {
    display.graphics.clear();
    display.setDefaultTextMode();
}

} // namespace qvn
