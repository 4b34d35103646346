#include "platform/keyboard/terminal_key_map.h"

#include "platform/keyboard/key_codes.h"

#include <string>

namespace qvn {

namespace {

constexpr uint16_t k(ScanCode scan, uint8_t character = 0) { return keyWord(scan, character); }
// Ctrl with a letter gives the letter's scan code and its control code.
constexpr uint16_t ctrl(ScanCode scan, char letter) { return keyWord(scan, static_cast<uint8_t>(letter & 0x1F)); }

using S = ScanCode;

constexpr TerminalKeyEntry table[] = {
    // Cursor keys, in normal and in application cursor mode.
    {"\x1b[A", keys::Up}, {"\x1b[B", keys::Down}, {"\x1b[C", keys::Right}, {"\x1b[D", keys::Left},
    {"\x1bOA", keys::Up}, {"\x1bOB", keys::Down}, {"\x1bOC", keys::Right}, {"\x1bOD", keys::Left},
    // The editing block: xterm, VT220 and rxvt spellings.
    {"\x1b[H", k(S::Home)}, {"\x1b[F", k(S::End)}, {"\x1bOH", k(S::Home)}, {"\x1bOF", k(S::End)},
    {"\x1b[1~", k(S::Home)}, {"\x1b[4~", k(S::End)}, {"\x1b[7~", k(S::Home)}, {"\x1b[8~", k(S::End)},
    {"\x1b[2~", k(S::Insert)}, {"\x1b[3~", k(S::Delete)}, {"\x1b[5~", k(S::PageUp)}, {"\x1b[6~", k(S::PageDown)},
    // F1..F4 as xterm (SS3), VT220 and the Linux console send them; F5..F10 as VT220.
    {"\x1bOP", k(S::F1)}, {"\x1bOQ", k(S::F2)}, {"\x1bOR", k(S::F3)}, {"\x1bOS", k(S::F4)},
    {"\x1b[11~", k(S::F1)}, {"\x1b[12~", k(S::F2)}, {"\x1b[13~", k(S::F3)}, {"\x1b[14~", k(S::F4)},
    {"\x1b[[A", k(S::F1)}, {"\x1b[[B", k(S::F2)}, {"\x1b[[C", k(S::F3)}, {"\x1b[[D", k(S::F4)},
    {"\x1b[[E", k(S::F5)}, {"\x1b[15~", k(S::F5)}, {"\x1b[17~", k(S::F6)}, {"\x1b[18~", k(S::F7)},
    {"\x1b[19~", k(S::F8)}, {"\x1b[20~", k(S::F9)}, {"\x1b[21~", k(S::F10)},
    // Shift-Tab: the back-tab key without a character.
    {"\x1b[Z", k(S::Tab)},
    // Control codes. Terminals send DEL or BS for Backspace, CR for Enter.
    {"\r", keys::Enter}, {"\t", keys::Tab}, {"\x7f", keys::Backspace}, {"\x08", keys::Backspace},
    {std::string_view("\0", 1), k(S::Digit2)}, // Ctrl-@ (Ctrl-2)
    {"\x01", ctrl(S::A, 'a')}, {"\x02", ctrl(S::B, 'b')}, {"\x03", ctrl(S::C, 'c')}, {"\x04", ctrl(S::D, 'd')},
    {"\x05", ctrl(S::E, 'e')}, {"\x06", ctrl(S::F, 'f')}, {"\x07", ctrl(S::G, 'g')}, {"\n", ctrl(S::J, 'j')},
    {"\x0b", ctrl(S::K, 'k')}, {"\x0c", ctrl(S::L, 'l')}, {"\x0e", ctrl(S::N, 'n')}, {"\x0f", ctrl(S::O, 'o')},
    {"\x10", ctrl(S::P, 'p')}, {"\x11", ctrl(S::Q, 'q')}, {"\x12", ctrl(S::R, 'r')}, {"\x13", ctrl(S::S, 's')},
    {"\x14", ctrl(S::T, 't')}, {"\x15", ctrl(S::U, 'u')}, {"\x16", ctrl(S::V, 'v')}, {"\x17", ctrl(S::W, 'w')},
    {"\x18", ctrl(S::X, 'x')}, {"\x19", ctrl(S::Y, 'y')}, {"\x1a", ctrl(S::Z, 'z')},
    {"\x1c", k(S::Backslash, 0x1C)}, {"\x1d", k(S::RightBracket, 0x1D)}, {"\x1e", k(S::Digit6, 0x1E)},
    {"\x1f", k(S::Minus, 0x1F)},
};

// "ESC [ 1 ; m X" and "ESC [ n ; m ~" carry the Shift/Alt/Ctrl state in m; the PC key is the same.
std::string withoutModifier(std::string_view bytes) {
    if (bytes.size() < 5 || bytes.substr(0, 2) != "\x1b[") return std::string(bytes);
    const size_t semicolon = bytes.find(';');
    if (semicolon == std::string_view::npos) return std::string(bytes);
    const char final = bytes.back();
    const std::string_view number = bytes.substr(2, semicolon - 2);
    if (final == '~') return "\x1b[" + std::string(number) + "~";
    if (number == "1") return std::string("\x1b[") + final;
    return std::string(bytes);
}

} // namespace

std::span<const TerminalKeyEntry> terminalKeyTable() { return table; }

std::optional<uint16_t> biosKeyForTerminalBytes(std::string_view bytes) {
    const std::string plain = withoutModifier(bytes);
    for (const TerminalKeyEntry& entry : table)
        if (entry.bytes == plain) return entry.key;
    if (plain.size() == 1) return keyWordForCharacter(plain[0]);
    return std::nullopt;
}

} // namespace qvn
