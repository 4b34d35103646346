#pragma once
// What a terminal sends for the keys of a PC keyboard, as the BIOS key words
// those keys gave: escape sequences of the xterm, VT220 and Linux console
// families for the keys without a character, and the control codes that stand
// for Enter, Tab, Backspace and the Ctrl-letters. Printable characters are not
// listed: they are looked up by keyWordForCharacter.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace qvn {

struct TerminalKeyEntry {
    std::string_view bytes;
    uint16_t key;
};

// Every sequence and control code the station understands, one entry each.
std::span<const TerminalKeyEntry> terminalKeyTable();

// The key word for exactly these bytes (a whole sequence or one byte), or nothing.
// Sequences with a modifier parameter ("ESC [1;5A") give the key without it.
std::optional<uint16_t> biosKeyForTerminalBytes(std::string_view bytes);

} // namespace qvn
