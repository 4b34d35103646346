/*
 * Lets printf round the value to the wanted digits in exponent form, then builds the result from
 * that text. The rounded exponent picks the notation and the same digits serve both, so the number
 * is rounded once.
 */
#include "charts/significant_digits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qvn {

namespace {

constexpr int LowestFixedExponent = -1; // 0.1 and above are written in fixed notation

std::string withoutTrailingZeros(std::string decimals) {
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    return decimals;
}

} // namespace

std::string formatSignificant(double value, int digits) {
    if (digits < 1) digits = 1;
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    if (value == 0) value = 0; // no "-0."
    // Rounding to the digits first decides the notation: 99.96 becomes 100.
    char scientific[64];
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
    std::string text = scientific;
    const bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    const size_t e = text.find('e');
    const int exponent = value == 0 ? 0 : std::atoi(text.c_str() + e + 1);
    // The digits without their point: "1.23e+01" gives "123". With one digit asked for there is no
    // point, e stands at 1 and nothing follows the first character.
    std::string mantissa = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : std::string());

    std::string out = negative ? "-" : "";
    if (exponent >= LowestFixedExponent && exponent < digits) {
        if (exponent < 0) {
            out += "0." + withoutTrailingZeros(mantissa);
        } else {
            // 12.34 at three digits has exponent 1, so two digits go before the point and the
            // result is "12.3".
            const size_t integerDigits = static_cast<size_t>(exponent) + 1;
            out += mantissa.substr(0, integerDigits);
            if (integerDigits < mantissa.size()) out += "." + withoutTrailingZeros(mantissa.substr(integerDigits));
        }
        return out;
    }
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += mantissa.substr(0, 1) + "." + withoutTrailingZeros(mantissa.substr(1)) + exponentText;
    return out;
}

} // namespace qvn
