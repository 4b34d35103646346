/*
 * Converts between the text form of a print destination and its kind and name. The command-line
 * form is tried as a library form first and otherwise as a queue name, by putting the CUPS prefix
 * in front and parsing again. Both ways in therefore share the same checks on queue names.
 */
#include "platform/print/print_destination.h"

namespace qvn {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool hasBlank(std::string_view text) {
    for (char c : text)
        if (isBlank(c)) return true;
    return false;
}

} // namespace

std::optional<PrintDestination> parsePrintDestination(std::string_view text) {
    if (text == CupsDestinationWord) return PrintDestination{};
    // "cups:" with nothing after it is refused and does not mean the default destination.
    const std::string cupsPrefix = std::string(CupsDestinationWord) + ":";
    if (text.starts_with(cupsPrefix)) {
        const std::string_view queue = text.substr(cupsPrefix.size());
        // CUPS queue names have no blanks or slashes; anything else is a typing error.
        if (queue.empty() || hasBlank(queue) || queue.find('/') != std::string_view::npos) return std::nullopt;
        return PrintDestination{PrintDestination::Kind::CupsQueue, std::string(queue)};
    }
    if (text.starts_with(FolderDestinationPrefix)) {
        const std::string_view path = text.substr(FolderDestinationPrefix.size());
        // Blanks and slashes are fine in a path; only an empty one is refused.
        if (path.empty()) return std::nullopt;
        return PrintDestination{PrintDestination::Kind::Folder, std::string(path)};
    }
    return std::nullopt;
}

std::optional<PrintDestination> parsePrinterOption(std::string_view text) {
    if (auto destination = parsePrintDestination(text)) return destination;
    // A colon here means a mistyped prefix: "foldr:out" must not become a queue of that name.
    // Plain "laser" is parsed as "cups:laser", while a queue called "cups" has to be written
    // "cups:cups".
    if (text.find(':') != std::string_view::npos) return std::nullopt;
    return parsePrintDestination(std::string(CupsDestinationWord) + ":" + std::string(text));
}

std::string printDestinationText(const PrintDestination& destination) {
    switch (destination.kind) {
    case PrintDestination::Kind::CupsDefault: return std::string(CupsDestinationWord);
    case PrintDestination::Kind::CupsQueue: return std::string(CupsDestinationWord) + ":" + destination.name;
    case PrintDestination::Kind::Folder: return std::string(FolderDestinationPrefix) + destination.name;
    }
    return {};
}

} // namespace qvn
