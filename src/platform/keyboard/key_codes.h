#pragma once
// BIOS key words: the PC scan code in the high byte, the character in the low byte.
#include <cstdint>
#include <optional>
#include <string_view>

namespace qvn {

enum class ScanCode : uint8_t {
    Esc = 0x01, Digit1 = 0x02, Digit2 = 0x03, Digit3 = 0x04, Digit4 = 0x05, Digit5 = 0x06, Digit6 = 0x07,
    Digit7 = 0x08, Digit8 = 0x09, Digit9 = 0x0A, Digit0 = 0x0B, Minus = 0x0C, Equals = 0x0D, Backspace = 0x0E,
    Tab = 0x0F, Q = 0x10, W = 0x11, E = 0x12, R = 0x13, T = 0x14, Y = 0x15, U = 0x16, I = 0x17, O = 0x18,
    P = 0x19, LeftBracket = 0x1A, RightBracket = 0x1B, Enter = 0x1C, A = 0x1E, S = 0x1F, D = 0x20, F = 0x21,
    G = 0x22, H = 0x23, J = 0x24, K = 0x25, L = 0x26, Semicolon = 0x27, Apostrophe = 0x28, Grave = 0x29,
    Backslash = 0x2B, Z = 0x2C, X = 0x2D, C = 0x2E, V = 0x2F, B = 0x30, N = 0x31, M = 0x32, Comma = 0x33,
    Period = 0x34, Slash = 0x35, KeypadStar = 0x37, Space = 0x39, F1 = 0x3B, F2 = 0x3C, F3 = 0x3D, F4 = 0x3E,
    F5 = 0x3F, F6 = 0x40, F7 = 0x41, F8 = 0x42, F9 = 0x43, F10 = 0x44, Home = 0x47, Up = 0x48, PageUp = 0x49,
    KeypadMinus = 0x4A, Left = 0x4B, Right = 0x4D, KeypadPlus = 0x4E, End = 0x4F, Down = 0x50,
    PageDown = 0x51, Insert = 0x52, Delete = 0x53,
};

constexpr uint16_t keyWord(ScanCode scan, uint8_t character) {
    return static_cast<uint16_t>((static_cast<uint16_t>(scan) << 8) | character);
}

namespace keys {
constexpr uint16_t Esc = 0x011B;
constexpr uint16_t Backspace = 0x0E08;
constexpr uint16_t Tab = 0x0F09;
constexpr uint16_t Enter = 0x1C0D;
constexpr uint16_t Up = 0x4800;
constexpr uint16_t Left = 0x4B00;
constexpr uint16_t Right = 0x4D00;
constexpr uint16_t Down = 0x5000;
constexpr uint16_t F1 = 0x3B00; // F1..F10 are 3B00h..4400h
} // namespace keys

constexpr uint8_t keyCharacter(uint16_t key) { return static_cast<uint8_t>(key & 0xFF); }
constexpr uint8_t keyScan(uint16_t key) { return static_cast<uint8_t>(key >> 8); }

// The key word a US PC keyboard gives for a printable ASCII character (with
// Shift where the character needs it), or nothing for other characters.
std::optional<uint16_t> keyWordForCharacter(char c);

// A named key of the key-script notation ("Enter", "F3", ...) or nothing.
std::optional<uint16_t> keyWordForName(std::string_view name);

} // namespace qvn
