#include "platform/keyboard/key_script.h"

#include "platform/keyboard/key_codes.h"

#include <stdexcept>

namespace qvn {

std::vector<uint16_t> parseKeyScript(std::string_view script) {
    std::vector<uint16_t> keys;
    for (size_t i = 0; i < script.size(); ++i) {
        char c = script[i];
        if (c == '<') {
            size_t close = script.find('>', i + 1);
            if (close != std::string_view::npos) {
                if (auto named = keyWordForName(script.substr(i + 1, close - i - 1))) {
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
        if (c == '<') {
            // A '<' followed by a name would read back as that key; '<' alone stays itself.
            out += "<";
            continue;
        }
        if (c != 0) out += c;
    }
    return out;
}

} // namespace qvn
