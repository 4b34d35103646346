/*
 * Reads the driver library's text into drivers and writes drivers back as text. Reading goes line
 * by line: each line is trimmed, blank and comment lines are dropped, the first line left must
 * give the type and each later one a driver. The result is built in a local library and moved to
 * the caller's only at the end, so a refused text leaves the caller's library as it was.
 */
#include "platform/print/printer_library.h"

#include <algorithm>
#include <charconv>

namespace qvn {

namespace {

// The carriage return is here so that a file with CRLF line ends reads like one with plain
// newlines.
constexpr std::string_view Blanks = " \t\r";

constexpr std::string_view FormatComment =
    "# gxPrint.GXL: the printer drivers of qvn-station and where each sends its pages.\n"
    "# A driver line is\n"
    "#   driver NAME DESTINATION\n"
    "# and DESTINATION is one of\n"
    "#   cups           CUPS's default destination\n"
    "#   cups:QUEUE     the CUPS queue QUEUE (see lpstat -p)\n"
    "#   folder:PATH    one PDF file a print in the folder PATH (relative to the station directory)\n"
    "# The option --printer=DESTINATION overrides the destination for one run.\n";

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(Blanks);
    // A text of nothing but blanks must stop here: substr throws when its start is npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// "WORD rest": the first word and the trimmed rest.
std::pair<std::string_view, std::string_view> firstWord(std::string_view text) {
    const size_t end = text.find_first_of(Blanks);
    if (end == std::string_view::npos) return {text, {}};
    return {text.substr(0, end), trimmed(text.substr(end))};
}

bool parseType(std::string_view line, int& type) {
    if (!line.starts_with(PrinterLibraryTypeWords)) return false;
    const std::string_view number = trimmed(line.substr(PrinterLibraryTypeWords.size()));
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), type);
    // from_chars stops at the first character it cannot use, so the end check refuses "1x"; a
    // number too large for an int comes back as an error.
    return error == std::errc() && end == number.data() + number.size() && !number.empty();
}

bool parseDriver(std::string_view line, PrinterDriver& driver) {
    const auto [word, rest] = firstWord(line);
    if (word != PrinterDriverWord) return false;
    // Only the name is cut off and the rest stays whole, so "ARCHIVE.PRD folder:my prints" gives
    // the destination text "folder:my prints".
    const auto [name, destinationText] = firstWord(rest);
    const std::optional<PrintDestination> destination = parsePrintDestination(destinationText);
    if (name.empty() || !destination) return false;
    driver = {std::string(name), *destination};
    return true;
}

} // namespace

bool parsePrinterLibrary(std::string_view text, PrinterLibrary& library) {
    PrinterLibrary read;
    bool typeSeen = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // A last line without a newline empties the text, which ends the loop after that line is
        // handled.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (!typeSeen) {
            if (!parseType(line, read.type)) return false;
            typeSeen = true;
            continue;
        }
        PrinterDriver driver;
        if (!parseDriver(line, driver)) return false;
        const bool twice = std::any_of(read.drivers.begin(), read.drivers.end(),
                                       [&](const PrinterDriver& d) { return d.name == driver.name; });
        if (twice) return false;
        read.drivers.push_back(std::move(driver));
    }
    if (!typeSeen) return false;
    library = std::move(read);
    return true;
}

std::string printerLibraryText(int type, const std::vector<PrinterDriver>& drivers) {
    std::string text(FormatComment);
    text += std::string(PrinterLibraryTypeWords) + " " + std::to_string(type) + "\n";
    for (const PrinterDriver& driver : drivers)
        text += std::string(PrinterDriverWord) + " " + driver.name + " " + printDestinationText(driver.destination) + "\n";
    return text;
}

} // namespace qvn
