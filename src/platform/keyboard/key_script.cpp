#include "platform/keyboard/key_script.h"

#include "platform/keyboard/key_codes.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace qvn {

namespace {

// "<0x4700>": a key word by number, for keys without a name or a character
// (Home, PgUp, Alt combinations), so that a script carried across a warm
// restart gives back every key it held.
std::optional<uint16_t> keyWordForNumber(std::string_view text) {
    if (text.size() != 6 || text.substr(0, 2) != "0x") return std::nullopt;
    uint16_t key = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data() + 2, end, key, 16);
    if (error != std::errc() || stop != end) return std::nullopt;
    return key;
}

} // namespace

std::vector<uint16_t> parseKeyScript(std::string_view script) {
    std::vector<uint16_t> keys;
    for (size_t i = 0; i < script.size(); ++i) {
        char c = script[i];
        if (c == '<') {
            size_t close = script.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view inside = script.substr(i + 1, close - i - 1);
                if (auto named = keyWordForName(inside) ? keyWordForName(inside) : keyWordForNumber(inside)) {
                    keys.push_back(*named);
                    i = close;
                    continue;
                }
            }
        }
        if (c == '\n' || c == '\r') continue; // line breaks in a key file only separate
        auto key = keyWordForCharacter(c);
        if (!key) throw std::invalid_argument(std::string("no key types the character '") + c + "'");
        keys.push_back(*key);
    }
    return keys;
}

std::string formatKeyScript(const std::vector<uint16_t>& keys) {
    static constexpr const char* names[] = {"Enter", "Esc", "Backspace", "Tab", "Up", "Down", "Left", "Right",
                                            "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
    std::string out;
    for (uint16_t key : keys) {
        bool done = false;
        for (const char* name : names) {
            if (keyWordForName(name) == key) {
                out += std::string("<") + name + ">";
                done = true;
                break;
            }
        }
        if (done) continue;
        char c = static_cast<char>(key & 0xFF);
        // A '<' by number, so that the text after it never reads back as a named key.
        if (c != 0 && c != '<' && keyWordForCharacter(c) == key) {
            out += c;
        } else {
            char number[16];
            std::snprintf(number, sizeof number, "<0x%04X>", key);
            out += number;
        }
    }
    return out;
}

} // namespace qvn
