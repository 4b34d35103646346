/*
 * Picks the printer for a destination: both CUPS kinds share one implementation, with an empty
 * queue name for the default, and folders get the file writer.
 */
#include "platform/print/printer.h"

#include "platform/print/cups_printer.h"
#include "platform/print/folder_printer.h"

namespace qvn {

std::unique_ptr<Printer> makePrinter(const PrintDestination& destination) {
    switch (destination.kind) {
    case PrintDestination::Kind::CupsDefault: return makeCupsPrinter({});
    case PrintDestination::Kind::CupsQueue: return makeCupsPrinter(destination.name);
    case PrintDestination::Kind::Folder: return makeFolderPrinter(destination.name);
    }
    return nullptr;
}

} // namespace qvn
