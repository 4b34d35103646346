/*
 * Writes a printer library with a single driver entry, whose destination is chosen from what CUPS
 * offers at that moment.
 */
#include "install/install_printer_library.h"

#include "chart_screens/print_chart_screen.h"
#include "install/name_taken.h"
#include "platform/print/cups_printer.h"
#include "platform/print/printer_library.h"
#include "results/working_file_io.h"

#include <stdexcept>

namespace qvn {

namespace {

constexpr const char* PrintsFolder = "prints";

} // namespace

std::vector<std::string> installPrinterLibrary(const std::filesystem::path& dir) {
    const std::filesystem::path path = dir / PrinterLibraryFile;
    if (nameTaken(path)) return {};
    // The choice is fixed in the file: a CUPS default set up later changes nothing while the file
    // exists, because the check above returns first.
    const PrintDestination destination = haveCupsDefaultDestination()
                                             ? PrintDestination{}
                                             : PrintDestination{PrintDestination::Kind::Folder, PrintsFolder};
    if (!writeWorkingFile(path.string(), printerLibraryText(PrinterLibraryType, {{PrinterDriverName, destination}})))
        throw std::runtime_error("cannot write " + path.string());
    return {PrinterLibraryFile};
}

} // namespace qvn
