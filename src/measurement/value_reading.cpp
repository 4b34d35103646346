#include "measurement/value_reading.h"

#include "results/no_data_marks.h"
#include "results/working_file_io.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace qvn {

std::optional<double> readingOf(std::string_view token) {
    if (marksMissingData(token)) return std::nullopt;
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

std::vector<ValueRow> valueRows(std::string_view content, size_t count) {
    std::vector<std::string> tokens = splitTokens(content);
    std::vector<ValueRow> rows(count);
    for (size_t r = 0; r < count && r < tokens.size(); ++r) {
        rows[r].reading = readingOf(tokens[r]);
        rows[r].text = std::move(tokens[r]);
    }
    return rows;
}

} // namespace qvn
