/*
 * Gives the BIOS key word for a typed character or for a key's name by searching two constant
 * tables. Character rows hold a scan code, and the word is put together with the character asked
 * for; name rows hold the finished word. Both lookups return nothing when no row matches, which
 * lets parseKeyScript try another reading or reject the input.
 */
#include "platform/keyboard/key_codes.h"

#include <array>
#include <cctype>
#include <string>

namespace qvn {

namespace {

// Scan codes of the US layout, indexed by the unshifted character.
struct CharKey {
    char plain;
    char shifted;
    ScanCode scan;
};

// The size must equal the number of rows: a missing row would leave a zeroed entry, and that would
// match the character '\0'. Space has no row because keyWordForCharacter handles it first.
constexpr std::array<CharKey, 47> charKeys = {{
    {'1', '!', ScanCode::Digit1}, {'2', '@', ScanCode::Digit2}, {'3', '#', ScanCode::Digit3},
    {'4', '$', ScanCode::Digit4}, {'5', '%', ScanCode::Digit5}, {'6', '^', ScanCode::Digit6},
    {'7', '&', ScanCode::Digit7}, {'8', '*', ScanCode::Digit8}, {'9', '(', ScanCode::Digit9},
    {'0', ')', ScanCode::Digit0}, {'-', '_', ScanCode::Minus}, {'=', '+', ScanCode::Equals},
    {'q', 'Q', ScanCode::Q}, {'w', 'W', ScanCode::W}, {'e', 'E', ScanCode::E}, {'r', 'R', ScanCode::R},
    {'t', 'T', ScanCode::T}, {'y', 'Y', ScanCode::Y}, {'u', 'U', ScanCode::U}, {'i', 'I', ScanCode::I},
    {'o', 'O', ScanCode::O}, {'p', 'P', ScanCode::P}, {'[', '{', ScanCode::LeftBracket},
    {']', '}', ScanCode::RightBracket}, {'a', 'A', ScanCode::A}, {'s', 'S', ScanCode::S},
    {'d', 'D', ScanCode::D}, {'f', 'F', ScanCode::F}, {'g', 'G', ScanCode::G}, {'h', 'H', ScanCode::H},
    {'j', 'J', ScanCode::J}, {'k', 'K', ScanCode::K}, {'l', 'L', ScanCode::L},
    {';', ':', ScanCode::Semicolon}, {'\'', '"', ScanCode::Apostrophe}, {'`', '~', ScanCode::Grave},
    {'\\', '|', ScanCode::Backslash}, {'z', 'Z', ScanCode::Z}, {'x', 'X', ScanCode::X},
    {'c', 'C', ScanCode::C}, {'v', 'V', ScanCode::V}, {'b', 'B', ScanCode::B}, {'n', 'N', ScanCode::N},
    {'m', 'M', ScanCode::M}, {',', '<', ScanCode::Comma}, {'.', '>', ScanCode::Period},
    {'/', '?', ScanCode::Slash},
}};

struct NamedKey {
    std::string_view name;
    uint16_t key;
};

// Here too the size must match, since a zeroed entry would answer to an empty name.
// formatKeyScript keeps its own list of these names, so a new one belongs in both.
constexpr std::array<NamedKey, 18> namedKeys = {{
    {"Enter", keys::Enter}, {"Esc", keys::Esc}, {"Backspace", keys::Backspace}, {"Tab", keys::Tab},
    {"Up", keys::Up}, {"Down", keys::Down}, {"Left", keys::Left}, {"Right", keys::Right},
    {"F1", 0x3B00}, {"F2", 0x3C00}, {"F3", 0x3D00}, {"F4", 0x3E00}, {"F5", 0x3F00}, {"F6", 0x4000},
    {"F7", 0x4100}, {"F8", 0x4200}, {"F9", 0x4300}, {"F10", 0x4400},
}};

} // namespace

std::optional<uint16_t> keyWordForCharacter(char c) {
    if (c == ' ') return keyWord(ScanCode::Space, ' ');
    for (const auto& k : charKeys) {
        // The low byte is c itself, so both cases share a scan code: 'a' gives 0x1E61 and 'A'
        // gives 0x1E41.
        if (k.plain == c || k.shifted == c) return keyWord(k.scan, static_cast<uint8_t>(c));
    }
    return std::nullopt;
}

std::optional<uint16_t> keyWordForName(std::string_view name) {
    // The match is exact and case-sensitive: "Esc" gives 0x011B, "esc" nothing.
    for (const auto& k : namedKeys)
        if (k.name == name) return k.key;
    return std::nullopt;
}

} // namespace qvn
