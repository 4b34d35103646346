#pragma once
// Pages as PDF files in a folder: one file a print, named by the date, the time
// and the screen's title, never over an earlier print.
#include "platform/print/printer.h"

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

namespace qvn {

std::unique_ptr<Printer> makeFolderPrinter(std::filesystem::path folder);

// "YYYY-MM-DD_HH-MM-SS_Title" of the local time and the title, with every
// character but letters, digits, '-' and '.' in the title made '_'.
std::string printFileStem(std::time_t when, const std::string& title);

} // namespace qvn
