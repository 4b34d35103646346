#include "instrument/level_text.h"

#include "results/working_file_io.h"

#include <cctype>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace qvn {

namespace {

constexpr std::string_view LevelDelimiters = "\",+dBm";
constexpr size_t LevelPiece = 2; // the third piece
constexpr int SignificantDigits = 7;
// Fixed-point notation covers decimal exponents -1 to 6 (0.1 up to below 10 000 000).
constexpr int LowestFixedExponent = -1;
constexpr int HighestFixedExponent = SignificantDigits - 1;
constexpr int ExponentDigits = 3;

size_t countDigits(std::string_view text, size_t pos) {
    size_t n = 0;
    while (pos + n < text.size() && std::isdigit(static_cast<unsigned char>(text[pos + n]))) ++n;
    return n;
}

// The longest leading part of text that forms a decimal number
// (optional sign, digits with an optional point, optional exponent).
std::string_view leadingNumber(std::string_view text) {
    size_t pos = 0;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) ++pos;
    size_t digits = countDigits(text, pos);
    pos += digits;
    if (pos < text.size() && text[pos] == '.') {
        size_t fraction = countDigits(text, pos + 1);
        digits += fraction;
        pos += 1 + fraction;
    }
    if (digits == 0) return {};
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        size_t exp = pos + 1;
        if (exp < text.size() && (text[exp] == '-' || text[exp] == '+')) ++exp;
        size_t expDigits = countDigits(text, exp);
        if (expDigits > 0) pos = exp + expDigits;
    }
    return text.substr(0, pos);
}

void removeTrailingZeros(std::string& digits) {
    size_t point = digits.find('.');
    if (point == std::string::npos) return;
    size_t last = digits.find_last_not_of('0');
    digits.erase(std::max(last, point) + 1);
}

} // namespace

double levelFromReply(std::string_view reply) {
    const std::vector<std::string> pieces = splitPieces(reply, LevelDelimiters);
    if (pieces.size() <= LevelPiece) return 0.0;
    std::string number(leadingNumber(pieces[LevelPiece]));
    if (number.empty()) return 0.0;
    return std::strtod(number.c_str(), nullptr);
}

std::string formatLevel(double level) {
    char text[64];
    // An overflowing reading ("1e999") is sent as the C library spells it, as it always was.
    if (!std::isfinite(level)) {
        std::snprintf(text, sizeof text, "%g", level);
        return text;
    }
    // Rounded to 7 digits first: the rounding may carry into the next power of ten.
    std::snprintf(text, sizeof text, "%.*e", SignificantDigits - 1, level);
    std::string scientific = text;
    size_t e = scientific.find('e');
    int exponent = std::atoi(scientific.c_str() + e + 1);

    if (level == 0.0 || (exponent >= LowestFixedExponent && exponent <= HighestFixedExponent)) {
        std::snprintf(text, sizeof text, "%#.*f", HighestFixedExponent - (level == 0.0 ? 0 : exponent), level);
        std::string fixed = text;
        removeTrailingZeros(fixed);
        return fixed;
    }
    std::string mantissa = scientific.substr(0, e);
    removeTrailingZeros(mantissa);
    std::snprintf(text, sizeof text, "e%c%0*d", exponent < 0 ? '-' : '+', ExponentDigits, std::abs(exponent));
    return mantissa + text;
}

} // namespace qvn
