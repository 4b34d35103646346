/*
 * Reads working files whole, turns CR LF into LF and hands the text to the splitters or number
 * readers; writing replaces a whole file. Splitting into pieces drops empty entries, while
 * splitting into lines keeps them because lines are found by position. Both kinds of number
 * reading share one routine and differ in whether an exponent is accepted. Curve parsing calls it
 * repeatedly, moving on by the length it returns. A file that cannot be read is kept apart from
 * one that holds nothing.
 */
#include "results/working_file_io.h"

#include "platform/files/file_replacement.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cstdlib>

namespace qvn {

namespace {

// The cast is needed because isspace is undefined for negative values, which a plain char can
// hold.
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
        // Only a CR directly before an LF is dropped, so "a\r\r\nb" becomes "a\r\nb" and a lone CR
        // stays.
        if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') continue;
        out += content[i];
    }
    return out;
}

} // namespace

// The views point into the caller's text, which must outlive them.
std::vector<std::string_view> splitPieceViews(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of(separators, start);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        if (stop > start) pieces.push_back(text.substr(start, stop - start));
        // Steps over the separator; after the last piece this is size + 1, which ends the loop. In
        // "a,,b" cut at commas, the second comma finds stop equal to start and adds nothing.
        start = stop + 1;
    }
    return pieces;
}

std::vector<std::string> splitPieces(std::string_view text, std::string_view separators) {
    const std::vector<std::string_view> pieces = splitPieceViews(text, separators);
    return {pieces.begin(), pieces.end()};
}

std::vector<std::string> splitTokens(std::string_view content) { return splitPieces(content, TokenSeparators); }

std::vector<std::string_view> splitLineViews(std::string_view content) {
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<size_t>(std::count(content.begin(), content.end(), '\n')) + 1);
    // Lines are a few characters long: a plain walk beats a search call per line.
    size_t start = 0;
    for (size_t i = 0; i < content.size(); ++i) {
        if (content[i] != '\n') continue;
        // The check on i comes first so that a newline at position 0 never reads before the
        // content.
        const size_t stop = i > start && content[i - 1] == '\r' ? i - 1 : i;
        lines.push_back(content.substr(start, stop - start));
        start = i + 1;
    }
    if (start < content.size()) lines.push_back(content.substr(start));
    return lines;
}

std::vector<std::string> splitLines(std::string_view content) {
    const std::vector<std::string_view> lines = splitLineViews(content);
    return {lines.begin(), lines.end()};
}

namespace {

std::optional<LeadingNumber> readNumber(std::string_view text, std::chars_format format) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    const bool negative = i < text.size() && text[i] == '-';
    // The sign is stepped over by hand because from_chars does not accept a leading plus.
    const size_t digits = i < text.size() && (text[i] == '+' || text[i] == '-') ? i + 1 : i;
    // Only a digit or a point can start the number (from_chars would also take "inf" and "nan").
    if (digits >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[digits])) || text[digits] == '.'))
        return std::nullopt;
    double value = 0.0;
    const char* first = text.data() + digits;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value, format);
    // A lone "." passes the check above but converts nothing.
    if (end == first) return std::nullopt;
    // Out of range: from_chars leaves the value alone; strtod gives the saturated or vanishing one.
    if (error == std::errc::result_out_of_range) value = std::strtod(std::string(first, end).c_str(), nullptr);
    // The length counts blanks and sign too: " -2.5x" gives -2.5 and 5, leaving "x" for the next
    // read.
    return LeadingNumber{negative ? -value : value, static_cast<size_t>(end - text.data())};
}

} // namespace

double parseLeadingDecimal(std::string_view text) {
    // The fixed format stops before an exponent: "1.5E-03" reads as 1.5 here, but as 0.0015
    // through readLeadingNumber.
    const auto number = readNumber(text, std::chars_format::fixed);
    return number ? number->value : 0.0;
}

std::optional<LeadingNumber> readLeadingNumber(std::string_view text) {
    return readNumber(text, std::chars_format::general);
}

double lineValue(std::string_view line) {
    const auto number = readLeadingNumber(line);
    return number ? number->value : 0.0;
}

std::optional<std::string> readWorkingFile(const std::string& name) {
    std::string content;
    if (readFileBytes(name, content) != ReplaceStep::Done) return std::nullopt;
    return withUnixLineEnds(std::move(content));
}

RegularFileRead readWorkingFile(const std::string& name, size_t maxBytes) {
    RegularFileRead read = readRegularFile(name, maxBytes);
    if (read.content) read.content = withUnixLineEnds(std::move(*read.content));
    return read;
}

std::vector<float> parseCurve(std::string_view content) {
    std::vector<float> values;
    // Each number found takes at least one character, so the loop must end; "1 2 N 3" yields 1 and
    // 2.
    while (const auto number = readLeadingNumber(content)) {
        values.push_back(toSinglePrecision(number->value));
        content.remove_prefix(number->length);
    }
    return values;
}

std::optional<std::vector<float>> readCurveNumbers(const std::string& name) {
    const auto content = readWorkingFile(name);
    if (!content) return std::nullopt;
    return parseCurve(*content);
}

std::optional<std::vector<float>> readCurveFile(const std::string& name, size_t count) {
    auto values = readCurveNumbers(name);
    // Padding hides how many numbers were read; a caller that must tell no data from zeros needs
    // readCurveNumbers.
    if (values) values->resize(count, 0.0f);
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
