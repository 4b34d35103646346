/*
 * Translates an SDL key press into a 16-bit BIOS key word by looking the key up in one constant
 * table. A row gives the scan code for the high byte, two candidate characters and a kind; the
 * kind decides how the modifiers choose the low byte. biosKeyForSdl finds the row and characterFor
 * applies the modifiers, while sdlKeyTable hands the same rows to callers. Nothing is remembered
 * between calls, so the result depends only on the scancode and modifier bits passed in.
 */
#include "platform/frontend/sdl/sdl_key_map.h"

#include "platform/keyboard/key_codes.h"

namespace qvn {

namespace {

// Narrows a scan code to the table's byte-wide field. The cast is explicit, so a value above 0xFF
// would lose its upper bits without a diagnostic.
constexpr uint8_t s(ScanCode code) { return static_cast<uint8_t>(code); }
// The keypad's centre key (5) has no name of its own on the PC.
constexpr uint8_t KeypadCentreScan = 0x4C;

using K = SdlKeyKind;

// Columns are SDL key, PC scan code, plain character, shifted character, kind. An SDL key must
// appear once, because the lookup stops at the first match. Scan codes may repeat: keypad 7 shares
// Home's, and keypad Enter shares the main Enter's. Letter rows need their capital in the shifted
// column, since the Ctrl code is computed from it.
constexpr SdlKeyEntry table[] = {
    {SDL_SCANCODE_ESCAPE, s(ScanCode::Esc), 0x1B, 0x1B, K::Control},
    {SDL_SCANCODE_1, s(ScanCode::Digit1), '1', '!', K::Symbol},
    {SDL_SCANCODE_2, s(ScanCode::Digit2), '2', '@', K::Symbol},
    {SDL_SCANCODE_3, s(ScanCode::Digit3), '3', '#', K::Symbol},
    {SDL_SCANCODE_4, s(ScanCode::Digit4), '4', '$', K::Symbol},
    {SDL_SCANCODE_5, s(ScanCode::Digit5), '5', '%', K::Symbol},
    {SDL_SCANCODE_6, s(ScanCode::Digit6), '6', '^', K::Symbol},
    {SDL_SCANCODE_7, s(ScanCode::Digit7), '7', '&', K::Symbol},
    {SDL_SCANCODE_8, s(ScanCode::Digit8), '8', '*', K::Symbol},
    {SDL_SCANCODE_9, s(ScanCode::Digit9), '9', '(', K::Symbol},
    {SDL_SCANCODE_0, s(ScanCode::Digit0), '0', ')', K::Symbol},
    {SDL_SCANCODE_MINUS, s(ScanCode::Minus), '-', '_', K::Symbol},
    {SDL_SCANCODE_EQUALS, s(ScanCode::Equals), '=', '+', K::Symbol},
    {SDL_SCANCODE_BACKSPACE, s(ScanCode::Backspace), 0x08, 0x08, K::Control},
    // Shift-Tab is the "back tab" key without a character.
    {SDL_SCANCODE_TAB, s(ScanCode::Tab), 0x09, 0x00, K::Control},
    {SDL_SCANCODE_Q, s(ScanCode::Q), 'q', 'Q', K::Letter},
    {SDL_SCANCODE_W, s(ScanCode::W), 'w', 'W', K::Letter},
    {SDL_SCANCODE_E, s(ScanCode::E), 'e', 'E', K::Letter},
    {SDL_SCANCODE_R, s(ScanCode::R), 'r', 'R', K::Letter},
    {SDL_SCANCODE_T, s(ScanCode::T), 't', 'T', K::Letter},
    {SDL_SCANCODE_Y, s(ScanCode::Y), 'y', 'Y', K::Letter},
    {SDL_SCANCODE_U, s(ScanCode::U), 'u', 'U', K::Letter},
    {SDL_SCANCODE_I, s(ScanCode::I), 'i', 'I', K::Letter},
    {SDL_SCANCODE_O, s(ScanCode::O), 'o', 'O', K::Letter},
    {SDL_SCANCODE_P, s(ScanCode::P), 'p', 'P', K::Letter},
    {SDL_SCANCODE_LEFTBRACKET, s(ScanCode::LeftBracket), '[', '{', K::Symbol},
    {SDL_SCANCODE_RIGHTBRACKET, s(ScanCode::RightBracket), ']', '}', K::Symbol},
    {SDL_SCANCODE_RETURN, s(ScanCode::Enter), 0x0D, 0x0D, K::Control},
    {SDL_SCANCODE_A, s(ScanCode::A), 'a', 'A', K::Letter},
    {SDL_SCANCODE_S, s(ScanCode::S), 's', 'S', K::Letter},
    {SDL_SCANCODE_D, s(ScanCode::D), 'd', 'D', K::Letter},
    {SDL_SCANCODE_F, s(ScanCode::F), 'f', 'F', K::Letter},
    {SDL_SCANCODE_G, s(ScanCode::G), 'g', 'G', K::Letter},
    {SDL_SCANCODE_H, s(ScanCode::H), 'h', 'H', K::Letter},
    {SDL_SCANCODE_J, s(ScanCode::J), 'j', 'J', K::Letter},
    {SDL_SCANCODE_K, s(ScanCode::K), 'k', 'K', K::Letter},
    {SDL_SCANCODE_L, s(ScanCode::L), 'l', 'L', K::Letter},
    {SDL_SCANCODE_SEMICOLON, s(ScanCode::Semicolon), ';', ':', K::Symbol},
    {SDL_SCANCODE_APOSTROPHE, s(ScanCode::Apostrophe), '\'', '"', K::Symbol},
    {SDL_SCANCODE_GRAVE, s(ScanCode::Grave), '`', '~', K::Symbol},
    {SDL_SCANCODE_BACKSLASH, s(ScanCode::Backslash), '\\', '|', K::Symbol},
    {SDL_SCANCODE_Z, s(ScanCode::Z), 'z', 'Z', K::Letter},
    {SDL_SCANCODE_X, s(ScanCode::X), 'x', 'X', K::Letter},
    {SDL_SCANCODE_C, s(ScanCode::C), 'c', 'C', K::Letter},
    {SDL_SCANCODE_V, s(ScanCode::V), 'v', 'V', K::Letter},
    {SDL_SCANCODE_B, s(ScanCode::B), 'b', 'B', K::Letter},
    {SDL_SCANCODE_N, s(ScanCode::N), 'n', 'N', K::Letter},
    {SDL_SCANCODE_M, s(ScanCode::M), 'm', 'M', K::Letter},
    {SDL_SCANCODE_COMMA, s(ScanCode::Comma), ',', '<', K::Symbol},
    {SDL_SCANCODE_PERIOD, s(ScanCode::Period), '.', '>', K::Symbol},
    {SDL_SCANCODE_SLASH, s(ScanCode::Slash), '/', '?', K::Symbol},
    {SDL_SCANCODE_SPACE, s(ScanCode::Space), ' ', ' ', K::Control},
    {SDL_SCANCODE_F1, s(ScanCode::F1), 0, 0, K::NoCharacter},
    {SDL_SCANCODE_F2, s(ScanCode::F2), 0, 0, K::NoCharacter},
    {SDL_SCANCODE_F3, s(ScanCode::F3), 0, 0, K::NoCharacter},
    {SDL_SCANCODE_F4, s(ScanCode::F4), 0, 0, K::NoCharacter},
    {SDL_SCANCODE_F5, s(ScanCode::F5), 0, 0, K::NoCharacter},
    {SDL_SCANCODE_F6, s(ScanCode::F6), 0, 0, K::NoCharacter},
    {SDL_SCANCODE_F7, s(ScanCode::F7), 0, 0, K::NoCharacter},
    {SDL_SCANCODE_F8, s(ScanCode::F8), 0, 0, K::NoCharacter},
    {SDL_SCANCODE_F9, s(ScanCode::F9), 0, 0, K::NoCharacter},
    {SDL_SCANCODE_F10, s(ScanCode::F10), 0, 0, K::NoCharacter},
    {SDL_SCANCODE_HOME, s(ScanCode::Home), 0, 0, K::NoCharacter},
    {SDL_SCANCODE_UP, s(ScanCode::Up), 0, 0, K::NoCharacter},
    {SDL_SCANCODE_PAGEUP, s(ScanCode::PageUp), 0, 0, K::NoCharacter},
    {SDL_SCANCODE_LEFT, s(ScanCode::Left), 0, 0, K::NoCharacter},
    {SDL_SCANCODE_RIGHT, s(ScanCode::Right), 0, 0, K::NoCharacter},
    {SDL_SCANCODE_END, s(ScanCode::End), 0, 0, K::NoCharacter},
    {SDL_SCANCODE_DOWN, s(ScanCode::Down), 0, 0, K::NoCharacter},
    {SDL_SCANCODE_PAGEDOWN, s(ScanCode::PageDown), 0, 0, K::NoCharacter},
    {SDL_SCANCODE_INSERT, s(ScanCode::Insert), 0, 0, K::NoCharacter},
    {SDL_SCANCODE_DELETE, s(ScanCode::Delete), 0, 0, K::NoCharacter},
    // The keypad as the BIOS keyboard service reported it (Enter and / like the main keys).
    {SDL_SCANCODE_KP_ENTER, s(ScanCode::Enter), 0x0D, 0x0D, K::Control},
    {SDL_SCANCODE_KP_DIVIDE, s(ScanCode::Slash), '/', '/', K::Symbol},
    {SDL_SCANCODE_KP_MULTIPLY, s(ScanCode::KeypadStar), '*', '*', K::Symbol},
    {SDL_SCANCODE_KP_MINUS, s(ScanCode::KeypadMinus), '-', '-', K::Symbol},
    {SDL_SCANCODE_KP_PLUS, s(ScanCode::KeypadPlus), '+', '+', K::Symbol},
    {SDL_SCANCODE_KP_5, KeypadCentreScan, '5', '5', K::Keypad},
    {SDL_SCANCODE_KP_7, s(ScanCode::Home), '7', '7', K::Keypad},
    {SDL_SCANCODE_KP_8, s(ScanCode::Up), '8', '8', K::Keypad},
    {SDL_SCANCODE_KP_9, s(ScanCode::PageUp), '9', '9', K::Keypad},
    {SDL_SCANCODE_KP_4, s(ScanCode::Left), '4', '4', K::Keypad},
    {SDL_SCANCODE_KP_6, s(ScanCode::Right), '6', '6', K::Keypad},
    {SDL_SCANCODE_KP_1, s(ScanCode::End), '1', '1', K::Keypad},
    {SDL_SCANCODE_KP_2, s(ScanCode::Down), '2', '2', K::Keypad},
    {SDL_SCANCODE_KP_3, s(ScanCode::PageDown), '3', '3', K::Keypad},
    {SDL_SCANCODE_KP_0, s(ScanCode::Insert), '0', '0', K::Keypad},
    {SDL_SCANCODE_KP_PERIOD, s(ScanCode::Delete), '.', '.', K::Keypad},
};

// Picks the low byte of the key word, with 0 meaning no character. The modifier masks cover both
// the left and right keys, so right Alt counts as Alt too.
uint8_t characterFor(const SdlKeyEntry& key, uint16_t modifiers) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    switch (key.kind) {
    case SdlKeyKind::Letter: {
        // Alt-letters only report their scan code; Ctrl-letters their control code.
        if (alt) return 0;
        // Counts from the capital, so Ctrl-A gives 1, Ctrl-C gives 3 and Ctrl-Z gives 26, whatever
        // Shift and Caps Lock are. Alt was tested first, so Ctrl-Alt-C gives 0.
        if (ctrl) return static_cast<uint8_t>(key.shifted - 'A' + 1);
        // Exclusive or: Shift or Caps Lock alone gives the capital, both together give the small
        // letter again.
        const bool upper = shift != ((modifiers & KMOD_CAPS) != 0);
        return upper ? key.shifted : key.plain;
    }
    case SdlKeyKind::Symbol:
        // The scan code still reaches the caller, so Alt-1 remains distinguishable from Alt-2
        // though both have character 0.
        if (alt || ctrl) return 0;
        return shift ? key.shifted : key.plain;
    case SdlKeyKind::Keypad: {
        // Shift reverses Num Lock: with Num Lock on, keypad 7 gives '7' and Shift-7 gives 0, which
        // with Home's scan code is the same word as the Home key.
        const bool digits = shift != ((modifiers & KMOD_NUM) != 0);
        return digits ? key.plain : 0;
    }
    case SdlKeyKind::Control:
        // Ctrl and Alt are not consulted, so Ctrl-Enter gives 0x0D just as Enter does. Among these
        // rows Shift matters only for Tab, whose shifted character is 0.
        return shift ? key.shifted : key.plain;
    case SdlKeyKind::NoCharacter:
        return 0;
    }
    // Reached only if kind holds a value outside the enumerators; a new kind needs its own case
    // above or its keys report no character.
    return 0;
}

} // namespace

// The span views the static table, so it stays valid for the whole run and copies nothing.
std::span<const SdlKeyEntry> sdlKeyTable() { return table; }

// Scans the table from the top. Keypad 5 with Num Lock on gives 0x4C35, scan code 0x4C and '5';
// with Num Lock off it gives 0x4C00.
std::optional<uint16_t> biosKeyForSdl(SDL_Scancode scancode, uint16_t modifiers) {
    for (const SdlKeyEntry& key : table) {
        if (key.sdl == scancode)
            return static_cast<uint16_t>((key.scan << 8) | characterFor(key, modifiers));
    }
    // An unlisted key is different from a key without a character: F1 returns a word whose low
    // byte is 0, F11 returns no word at all. Callers must test the optional, not the low byte.
    return std::nullopt;
}

} // namespace qvn
