/*
 * Both functions walk the text byte by byte into a new string, so the bytes of a multi-byte UTF-8
 * character pass through escapeHtml unchanged.
 */
#include "web/html_text.h"

#include <cctype>

namespace qvn {

std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string encodeQueryValue(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // isalnum is undefined for a negative char, and the Hex lookups need 0 to 255: a space
        // (0x20) becomes %20.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += Hex[u >> 4];
            out += Hex[u & 0xF];
        }
    }
    return out;
}

} // namespace qvn
