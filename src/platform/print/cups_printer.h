#pragma once
// Pages to a CUPS destination through libcups (never through a shell command).
// The server is the one libcups finds: CUPS_SERVER, client.conf, or the local one.
#include "platform/print/printer.h"

#include <memory>
#include <string>

namespace qvn {

// An empty queue name means CUPS's default destination.
std::unique_ptr<Printer> makeCupsPrinter(std::string queue);

// True when CUPS answers and names a default destination.
bool haveCupsDefaultDestination();

} // namespace qvn
