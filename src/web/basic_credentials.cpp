/*
 * Turns an Authorization header's text into a user and a password: the scheme is matched and cut
 * off, the rest is decoded from base64, and the result is split at a colon. A failed step gives
 * nullopt, so the caller cannot tell which one failed.
 */
#include "web/basic_credentials.h"

#include <strings.h>

#include <string_view>

namespace qvn {

namespace {

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::optional<std::string> base64Decoded(std::string_view text) {
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        const int digit = base64Digit(c);
        if (digit < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<unsigned>(digit);
        count += 6;
        if (count >= 8) {
            // The bits not yet written wait at the low end for the next digit. For "TW" the digits
            // 19 and 22 make 1238; shifted right by 4 that is 77, 'M'.
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return out;
}

} // namespace

std::optional<BasicCredentials> basicCredentials(const std::string& authorization) {
    constexpr std::string_view Scheme = "Basic ";
    std::string_view text = authorization;
    if (text.size() <= Scheme.size() || ::strncasecmp(text.data(), Scheme.data(), Scheme.size()) != 0) return std::nullopt;
    text.remove_prefix(Scheme.size());
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    const auto decoded = base64Decoded(text);
    if (!decoded) return std::nullopt;
    const size_t colon = decoded->find(':');
    if (colon == std::string::npos) return std::nullopt;
    // Split at the first colon, so a password may hold more: "a:b:c" gives "a" and "b:c".
    return BasicCredentials{decoded->substr(0, colon), decoded->substr(colon + 1)};
}

} // namespace qvn
