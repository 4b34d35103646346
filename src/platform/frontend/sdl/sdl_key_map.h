#pragma once
// SDL key events as the BIOS key words a US PC keyboard gave: the key's PC scan
// code in the high byte, its character (after Shift, Caps Lock, Num Lock, Ctrl)
// in the low byte, 0 for keys without a character.
#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <cstdint>
#include <optional>
#include <span>

namespace qvn {

enum class SdlKeyKind : uint8_t {
    Letter,  // Caps Lock swaps the cases, Ctrl gives the control code
    Symbol,  // digits and punctuation: only Shift changes the character
    Keypad,  // a digit with Num Lock (or Shift without), else a moving key without character
    Control, // Enter, Esc, Backspace, Tab, Space: fixed characters
    NoCharacter,
};

struct SdlKeyEntry {
    SDL_Scancode sdl;
    uint8_t scan;
    uint8_t plain;
    uint8_t shifted;
    SdlKeyKind kind;
};

// Every key the station understands, one entry a key.
std::span<const SdlKeyEntry> sdlKeyTable();

// The key word for a pressed key with the modifier state (SDL_Keymod bits), or
// nothing for keys the BIOS keyboard service did not report (modifiers, F11...).
std::optional<uint16_t> biosKeyForSdl(SDL_Scancode scancode, uint16_t modifiers);

} // namespace qvn
