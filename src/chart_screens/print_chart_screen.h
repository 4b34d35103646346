#pragma once
// Printing the chart screen on show (key P on the chart screens and the single-test views).
#include "core/station.h"

#include <string_view>

namespace qvn {

// The driver library (in the station directory), its type and the driver the station prints with.
inline constexpr const char* PrinterLibraryFile = "gxPrint.GXL";
inline constexpr int PrinterLibraryType = 1;
inline constexpr const char* PrinterDriverName = "HPDSKCVH.PRD";

// Prints the whole graphics screen with the display's palette. On the first
// call that fails the display goes back to text mode and the line
// "Error: <call> <code>" is printed and stays until a key is pressed; the
// caller's screen then carries on as it would after a print. The title names the print (the CUPS job, or the
// file in a folder of prints).
void printChartScreen(Station& station, std::string_view screenTitle = {});

} // namespace qvn
