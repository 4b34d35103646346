#pragma once
// The header file of a test ("frhead.qvn", the single-test headers and their
// master copies): twelve lines, date item, time item and the ten
// identification fields. It is read by position, line by line: a field left
// empty is an empty line and the fields after it keep their places.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qvn {

inline constexpr int HeaderLineCount = 12;

struct HeaderFile {
    std::string dateItem; // e.g. "Ja02/80"
    std::string timeItem; // e.g. "02:03"
    std::string oxideBatch;
    std::string productType;
    std::string bias;
    std::string recordLevel;
    std::string thickness;
    std::string viscosity;
    std::string coater;
    std::string rollSize;
    std::string rollNumber;
    std::string operatorName;

    // The ten identification fields in file order.
    std::array<std::string, 10> fields() const;
    // All twelve lines in file order, date and time first.
    std::array<std::string, HeaderLineCount> lines() const;

    bool operator==(const HeaderFile&) const = default;
};

// Takes header text apart by line position; CR LF counts as LF, trailing
// spaces are kept, missing lines read as empty fields, lines after the
// twelfth are ignored.
HeaderFile parseHeaderText(std::string_view content);

// The twelve lines of the header, each ended by a newline.
std::string formatHeaderText(const HeaderFile& header);

// nullopt when the file cannot be opened.
std::optional<HeaderFile> readHeaderFile(const std::string& name);

} // namespace qvn
