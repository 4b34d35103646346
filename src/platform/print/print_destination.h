#pragma once
// Where a printer driver's pages go, written as text in the driver library and
// in the --printer option:
//   cups          CUPS's default destination
//   cups:QUEUE    the CUPS destination QUEUE
//   folder:PATH   PDF files in the folder PATH (relative to the station directory)
// In the --printer option a bare name is a CUPS queue as well.
#include <optional>
#include <string>
#include <string_view>

namespace qvn {

struct PrintDestination {
    enum class Kind { CupsDefault, CupsQueue, Folder };
    Kind kind = Kind::CupsDefault;
    std::string name; // queue name or folder path; empty for the default destination

    bool operator==(const PrintDestination&) const = default;
};

inline constexpr std::string_view CupsDestinationWord = "cups";
inline constexpr std::string_view FolderDestinationPrefix = "folder:";

// The destination a library line names; nullopt when the text is none of the three forms.
std::optional<PrintDestination> parsePrintDestination(std::string_view text);

// The destination the --printer option names: the library forms, or a bare queue name.
std::optional<PrintDestination> parsePrinterOption(std::string_view text);

// The text parsePrintDestination reads back as the same destination.
std::string printDestinationText(const PrintDestination& destination);

} // namespace qvn
