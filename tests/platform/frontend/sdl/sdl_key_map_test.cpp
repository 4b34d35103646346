/*
 * Checks biosKeyForSdl, which turns an SDL scancode and a modifier mask into a word with the scan
 * code in the high byte and the character in the low byte. The first test takes its expected words
 * from sdlKeyTable() itself, so it proves the lookup and not the numbers. The comparisons with
 * keyWordForCharacter and keyWordForName, and the literal words of the modifier cases, tie those
 * numbers to something outside the table. The last two tests cover keys that give no word and
 * scancodes listed twice.
 */
#include "platform/frontend/sdl/sdl_key_map.h"

#include "platform/keyboard/key_codes.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace qvn {
namespace {

// Relies on SDL numbering the keypad without gaps from KP_DIVIDE to KP_PERIOD, operators and Enter
// included.
bool isKeypad(SDL_Scancode code) { return code >= SDL_SCANCODE_KP_DIVIDE && code <= SDL_SCANCODE_KP_PERIOD; }

uint16_t word(uint8_t scan, uint8_t character) { return static_cast<uint16_t>(scan << 8 | character); }

TEST(SdlKeyMap, EveryEntryGivesItsScanCodeAndCharacter) {
    for (const SdlKeyEntry& key : sdlKeyTable()) {
        SCOPED_TRACE(SDL_GetScancodeName(key.sdl));
        // For a Keypad entry, plain is the Num Lock character, so without Num Lock the low byte
        // must be 0: KP_PERIOD gives 0x5300, and 0x532E with it.
        const uint8_t plain = key.kind == SdlKeyKind::Keypad ? 0 : key.plain;
        EXPECT_EQ(biosKeyForSdl(key.sdl, KMOD_NONE), word(key.scan, plain));
        if (key.kind == SdlKeyKind::Keypad) {
            EXPECT_EQ(biosKeyForSdl(key.sdl, KMOD_NUM), word(key.scan, key.plain));
        } else if (key.kind != SdlKeyKind::NoCharacter) {
            EXPECT_EQ(biosKeyForSdl(key.sdl, KMOD_LSHIFT), word(key.scan, key.shifted));
        }
    }
}

// The main keys agree with the key-script notation, so a script and a person type the same words.
TEST(SdlKeyMap, PrintableMainKeysMatchTheKeyScriptWords) {
    for (const SdlKeyEntry& key : sdlKeyTable()) {
        // Keypad keys repeat characters of the main keys under other scan codes, and
        // keyWordForCharacter sees only the character, so it could match just one of the two.
        if (isKeypad(key.sdl) || key.plain < 0x20 || key.plain > 0x7E) continue;
        SCOPED_TRACE(SDL_GetScancodeName(key.sdl));
        EXPECT_EQ(biosKeyForSdl(key.sdl, KMOD_NONE), keyWordForCharacter(static_cast<char>(key.plain)));
        EXPECT_EQ(biosKeyForSdl(key.sdl, KMOD_RSHIFT), keyWordForCharacter(static_cast<char>(key.shifted)));
    }
}

TEST(SdlKeyMap, NamedKeysMatchTheKeyScriptNames) {
    struct Case {
        SDL_Scancode sdl;
        const char* name;
    };
    const Case cases[] = {
        {SDL_SCANCODE_RETURN, "Enter"}, {SDL_SCANCODE_KP_ENTER, "Enter"}, {SDL_SCANCODE_ESCAPE, "Esc"},
        {SDL_SCANCODE_BACKSPACE, "Backspace"}, {SDL_SCANCODE_TAB, "Tab"}, {SDL_SCANCODE_UP, "Up"},
        {SDL_SCANCODE_DOWN, "Down"}, {SDL_SCANCODE_LEFT, "Left"}, {SDL_SCANCODE_RIGHT, "Right"},
        {SDL_SCANCODE_KP_8, "Up"}, {SDL_SCANCODE_KP_4, "Left"}, {SDL_SCANCODE_F1, "F1"},
        {SDL_SCANCODE_F2, "F2"}, {SDL_SCANCODE_F3, "F3"}, {SDL_SCANCODE_F4, "F4"}, {SDL_SCANCODE_F5, "F5"},
        {SDL_SCANCODE_F6, "F6"}, {SDL_SCANCODE_F7, "F7"}, {SDL_SCANCODE_F8, "F8"}, {SDL_SCANCODE_F9, "F9"},
        {SDL_SCANCODE_F10, "F10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(biosKeyForSdl(c.sdl, KMOD_NONE), keyWordForName(c.name));
    }
    // The loop only compares two functions with each other; these fixed values catch both drifting
    // together.
    EXPECT_EQ(biosKeyForSdl(SDL_SCANCODE_ESCAPE, KMOD_NONE), keys::Esc);
    EXPECT_EQ(biosKeyForSdl(SDL_SCANCODE_F10, KMOD_NONE), 0x4400);
}

TEST(SdlKeyMap, ModifiersChangeTheCharacterLikeThePcKeyboard) {
    struct Case {
        SDL_Scancode sdl;
        uint16_t modifiers;
        uint16_t expected;
    };
    // Ctrl reduces a letter to its control code: 'C' is 0x43, less 0x40 is 0x03, under scan code
    // 0x2E. Shift cancels Num Lock, so KP_7 with both is Home again.
    const Case cases[] = {
        {SDL_SCANCODE_A, KMOD_CAPS, 0x1E41},                // Caps Lock: upper case
        {SDL_SCANCODE_A, KMOD_CAPS | KMOD_LSHIFT, 0x1E61}, // Caps Lock with Shift: lower case
        {SDL_SCANCODE_1, KMOD_CAPS, 0x0231},                // Caps Lock leaves digits alone
        {SDL_SCANCODE_C, KMOD_LCTRL, 0x2E03},               // Ctrl-C
        {SDL_SCANCODE_S, KMOD_RCTRL | KMOD_LSHIFT, 0x1F13}, // Ctrl-S, Shift ignored
        {SDL_SCANCODE_X, KMOD_LALT, 0x2D00},                // Alt-X: scan code only
        {SDL_SCANCODE_TAB, KMOD_LSHIFT, 0x0F00},            // back tab
        {SDL_SCANCODE_KP_7, KMOD_NONE, 0x4700},             // Home without Num Lock
        {SDL_SCANCODE_KP_7, KMOD_NUM | KMOD_LSHIFT, 0x4700},
        {SDL_SCANCODE_KP_PERIOD, KMOD_NUM, 0x532E},
        {SDL_SCANCODE_SPACE, KMOD_LSHIFT, 0x3920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.sdl));
        EXPECT_EQ(biosKeyForSdl(c.sdl, c.modifiers), c.expected);
    }
}

TEST(SdlKeyMap, KeysTheBiosNeverReportedGiveNothing) {
    // The result must be an empty optional, not a word of 0.
    for (SDL_Scancode code : {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RCTRL, SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_F11,
                              SDL_SCANCODE_F12, SDL_SCANCODE_LGUI, SDL_SCANCODE_UNKNOWN})
        EXPECT_FALSE(biosKeyForSdl(code, KMOD_NONE).has_value()) << SDL_GetScancodeName(code);
}

TEST(SdlKeyMap, EachSdlKeyAppearsOnce) {
    std::set<int> seen;
    for (const SdlKeyEntry& key : sdlKeyTable())
        EXPECT_TRUE(seen.insert(key.sdl).second) << SDL_GetScancodeName(key.sdl);
}

} // namespace
} // namespace qvn
