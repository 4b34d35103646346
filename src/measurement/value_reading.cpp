#include "measurement/value_reading.h"

#include "results/working_file_io.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace qvn {

std::optional<double> readingOf(std::string_view token) {
    // A mark of no data ("NODATA", "HIGH") is neither a number nor a unit, so
    // a token that holds one anywhere reads as none below.
    size_t i = 0;
    while (i < token.size() && std::isspace(static_cast<unsigned char>(token[i]))) ++i;
    if (i < token.size() && token[i] == '+') ++i; // from_chars takes only a minus
    double value = 0;
    const char* begin = token.data() + i;
    const char* end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    // What follows the number may only be its unit ("%", "dB", "dBm"), never more digits or words.
    for (const char* c = stop; c != end; ++c)
        if (std::isdigit(static_cast<unsigned char>(*c))) return std::nullopt;
    std::string_view rest(stop, static_cast<size_t>(end - stop));
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
    for (std::string_view unit : {"", "%", "dB", "dBm"})
        if (rest == unit) return value;
    return std::nullopt;
}

std::optional<double> ValueRow::reading() const { return readingOf(text); }

std::vector<ValueRow> valueRows(std::string_view content, size_t count) {
    std::vector<ValueRow> rows(count);
    // The token rule by a plain walk, up to the last row: value files are read for every stored test an export lists.
    size_t r = 0, start = 0;
    for (size_t i = 0; i <= content.size() && r < count; ++i) {
        if (i < content.size() && content[i] != '"' && content[i] != '\n') continue; // the token rule's separators
        if (i > start) {
            const std::string_view token = content.substr(start, i - start);
            rows[r].text = token;
            ++r;
        }
        start = i + 1;
    }
    return rows;
}

} // namespace qvn
