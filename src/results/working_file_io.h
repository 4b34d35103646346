#pragma once
// Reading and writing working files: the token rule every reader splits by,
// whole-file reading that accepts LF and CR LF line ends, the numeric reading
// of curve files, and the one writer that replaces a file complete or not at all.
#include "platform/files/regular_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvn {

// The characters the token rule cuts at.
inline constexpr std::string_view TokenSeparators = "\"\n";

// Cuts `text` at every character of `separators` and drops the empty pieces.
std::vector<std::string> splitPieces(std::string_view text, std::string_view separators);
// The same pieces as views into `text`, for readers that only look at them.
std::vector<std::string_view> splitPieceViews(std::string_view text, std::string_view separators);

// The token rule: cut at every double quote and newline, empty pieces dropped.
std::vector<std::string> splitTokens(std::string_view content);

// The lines of a file's content by position: an empty line stays an empty
// entry; a final line end does not start another line. CR LF counts as LF.
std::vector<std::string> splitLines(std::string_view content);
// The same lines as views into `content`, for readers that only look at them.
std::vector<std::string_view> splitLineViews(std::string_view content);

// Converts text as a decimal number: leading blanks skipped, an optional sign,
// digits with an optional decimal point; stops at the first character that
// cannot continue the number; 0 when there is no number. No exponents, no
// hexadecimal, no "inf" or "nan": levels are plain decimals.
double parseLeadingDecimal(std::string_view text);

// A number read from the start of a text and the characters it took, leading blanks included.
struct LeadingNumber {
    double value = 0.0;
    size_t length = 0;
};

// Reads a number from the start of `text` as a decimal floating-point
// conversion does: leading blanks skipped, an optional sign, digits with an
// optional decimal point, an optional exponent ("1.5E-03" is 0.0015); the
// longest such prefix. nullopt when no number starts there (no hexadecimal,
// no "inf" or "nan": a curve holds measured values).
std::optional<LeadingNumber> readLeadingNumber(std::string_view text);

// The value of a line of a curve or value file: its leading number, 0 when it has none.
double lineValue(std::string_view line);

// The whole content of a working file, with every CR LF read as LF;
// nullopt when the file cannot be opened or read.
std::optional<std::string> readWorkingFile(const std::string& name);
// The same content of a file with a bound of its own, or why it was not read.
RegularFileRead readWorkingFile(const std::string& name, size_t maxBytes);

// The numbers of a curve file, one after another, read as a formatted input
// of numbers reads them: white space and line ends of either kind skipped,
// each number by readLeadingNumber, and the reading ends at the first place
// where no number starts (a dropout "N", a word, the rest of "12dB"). Empty
// when the file holds no number at all: the curve has no data, which a chart
// or a judgement must never take for a curve at 0.
std::vector<float> parseCurve(std::string_view content);

// The numbers of a curve file by parseCurve; nullopt when it cannot be opened.
// An empty list means the curve has no data.
std::optional<std::vector<float>> readCurveNumbers(const std::string& name);

// Exactly `count` points of a curve file: a file with fewer numbers has its
// missing points at 0, later numbers are ignored. nullopt when the file
// cannot be opened.
std::optional<std::vector<float>> readCurveFile(const std::string& name, size_t count);

// The lines of a value file by position (see splitLines); nullopt when the
// file cannot be opened.
std::optional<std::vector<std::string>> readValueFile(const std::string& name);

// Replaces the file `name` with `content` through a synced temporary file in
// the same directory. False when it could not be replaced; the file then
// keeps its old content. An existing read-only file is never replaced.
bool writeWorkingFile(const std::string& name, std::string_view content);

} // namespace qvn
