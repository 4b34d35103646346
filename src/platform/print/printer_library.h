#pragma once
// The printer driver library "gxPrint.GXL": a small text file of our own that
// names the station's printer drivers and where each sends its pages.
//
//   # a comment; blank lines are ignored
//   gxPrint library 1
//   driver HPDSKCVH.PRD cups
//   driver LASER.PRD cups:Office_Laser
//   driver ARCHIVE.PRD folder:prints
//
// The first line that is not a comment gives the library type; each driver line
// gives a driver name (no blanks) and its destination (print_destination.h).
#include "platform/print/print_destination.h"

#include <string>
#include <string_view>
#include <vector>

namespace qvn {

inline constexpr std::string_view PrinterLibraryTypeWords = "gxPrint library";
inline constexpr std::string_view PrinterDriverWord = "driver";

struct PrinterDriver {
    std::string name;
    PrintDestination destination;
};

// The library header: its type and its drivers, in file order.
struct PrinterLibrary {
    int type = 0;
    std::vector<PrinterDriver> drivers;
};

// Reads the text of a library; false when a line is not in the form above,
// the type line is missing or a driver name comes twice.
bool parsePrinterLibrary(std::string_view text, PrinterLibrary& library);

// The text of a library with the drivers given, opened by a comment that
// explains the format to whoever edits it.
std::string printerLibraryText(int type, const std::vector<PrinterDriver>& drivers);

} // namespace qvn
