/*
 * Writes each byte as two digits, the high half first, and reads such pairs back, capitals
 * included.
 */
#include "storage/hex_text.h"

namespace qvn {

namespace {

int digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string toHex(const std::vector<char>& bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        // Where char is signed, 0xE5 would shift to a negative index; as unsigned it gives 14 and
        // 5, so "e5".
        const auto byte = static_cast<unsigned char>(c);
        out += Digits[byte >> 4];
        out += Digits[byte & 0x0F];
    }
    return out;
}

bool fromHex(std::string_view text, std::vector<char>& bytes) {
    // An even length also keeps text[i + 1] in range below.
    if (text.size() % 2) return false;
    bytes.clear();
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]), low = digit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        // "41" gives 4 * 16 + 1 = 65.
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return true;
}

} // namespace qvn
