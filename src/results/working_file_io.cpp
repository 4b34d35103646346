#include "results/working_file_io.h"

#include "results/file_replacement.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>

namespace qvn {

namespace {

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A curve file from elsewhere may hold numbers beyond single precision; they
// saturate instead of overflowing the conversion.
float toSinglePrecision(double value) {
    return static_cast<float>(std::clamp(value, double{-FLT_MAX}, double{FLT_MAX}));
}

std::string withUnixLineEnds(std::string content) {
    std::string out;
    out.reserve(content.size());
    for (size_t i = 0; i < content.size(); ++i) {
        if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') continue;
        out += content[i];
    }
    return out;
}

} // namespace

std::vector<std::string> splitPieces(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of(separators, start);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        if (stop > start) pieces.emplace_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return pieces;
}

std::vector<std::string> splitTokens(std::string_view content) { return splitPieces(content, TokenSeparators); }

std::vector<std::string> splitLines(std::string_view content) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < content.size()) {
        const size_t end = content.find('\n', start);
        const size_t stop = end == std::string_view::npos ? content.size() : end;
        std::string_view line = content.substr(start, stop - start);
        if (!line.empty() && line.back() == '\r' && end != std::string_view::npos) line.remove_suffix(1);
        lines.emplace_back(line);
        start = stop + 1;
    }
    return lines;
}

double parseLeadingDecimal(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Only a digit or a point can start the number (from_chars would also take "inf" and "nan").
    if (i >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) return 0.0;
    double value = 0.0;
    const char* first = text.data() + i;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end == first) return 0.0;
    return negative ? -value : value;
}

std::optional<std::string> readWorkingFile(const std::string& name) {
    std::string content;
    if (readFileBytes(name, content) != ReplaceStep::Done) return std::nullopt;
    return withUnixLineEnds(std::move(content));
}

std::vector<float> parseCurve(std::string_view content) {
    std::vector<float> values;
    size_t i = 0;
    while (i < content.size()) {
        while (i < content.size() && isBlank(content[i])) ++i;
        const size_t start = i;
        while (i < content.size() && !isBlank(content[i])) ++i;
        if (i > start) values.push_back(toSinglePrecision(parseLeadingDecimal(content.substr(start, i - start))));
    }
    return values;
}

std::optional<std::vector<float>> readCurveFile(const std::string& name, size_t count) {
    const auto content = readWorkingFile(name);
    if (!content) return std::nullopt;
    std::vector<float> values = parseCurve(*content);
    values.resize(count, 0.0f);
    return values;
}

std::optional<std::vector<std::string>> readValueFile(const std::string& name) {
    const auto content = readWorkingFile(name);
    if (!content) return std::nullopt;
    return splitLines(*content);
}

bool writeWorkingFile(const std::string& name, std::string_view content) {
    return replaceFileContent(name, content) == ReplaceStep::Done;
}

} // namespace qvn
