/*
 * Byte strings as a terminal sends them go in, and the tests check which 16-bit key codes come
 * out. Bytes are fed first and keys taken afterwards; a decoder keeps an unfinished sequence
 * between those calls, so several tests hold one decoder over a number of reads. The flag given
 * when taking keys says whether input has paused, which decides what becomes of an Esc that may
 * still start a longer sequence. Answers from the terminal itself travel in the same bytes and
 * must not turn into keys.
 */
#include "platform/frontend/terminal/terminal_input_decoder.h"

#include "platform/keyboard/key_codes.h"
#include "platform/keyboard/terminal_key_map.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

using Keys = std::vector<uint16_t>;

// Each call uses a fresh decoder, so nothing unfinished carries over from one check to the next.
Keys decode(std::string_view bytes, bool paused = true) {
    TerminalInputDecoder decoder;
    decoder.feed(bytes);
    return decoder.takeKeys(paused);
}

TEST(TerminalInputDecoder, EveryKeyOfTheMapComesThroughWhole) {
    for (const TerminalKeyEntry& entry : terminalKeyTable()) {
        // Even while more input is expected, a complete sequence is one key.
        EXPECT_EQ(decode(entry.bytes, false), Keys{entry.key}) << "entry of " << entry.bytes.size() << " bytes";
    }
}

TEST(TerminalInputDecoder, KeysTypedTogetherArriveInOrder) {
    // The high byte is the scan code and the low byte the character: '9' gives 0x0A39, scan code
    // 0x0A with ASCII 0x39.
    EXPECT_EQ(decode("9\x1b[A\x1b[Bab\r\x1bOP"),
              (Keys{0x0A39, keys::Up, keys::Down, 0x1E61, 0x3062, keys::Enter, 0x3B00}));
}

TEST(TerminalInputDecoder, ALoneEscWaitsUntilTheInputPauses) {
    TerminalInputDecoder decoder;
    decoder.feed("\x1b");
    EXPECT_TRUE(decoder.takeKeys(false).empty());
    EXPECT_TRUE(decoder.waitingForMore());
    EXPECT_EQ(decoder.takeKeys(true), Keys{keys::Esc});
    EXPECT_FALSE(decoder.waitingForMore());
}

TEST(TerminalInputDecoder, ASequenceSplitAcrossReadsIsOneKey) {
    TerminalInputDecoder decoder;
    decoder.feed("\x1b[");
    EXPECT_TRUE(decoder.takeKeys(false).empty());
    decoder.feed("2");
    EXPECT_TRUE(decoder.takeKeys(false).empty());
    decoder.feed("1~");
    EXPECT_EQ(decoder.takeKeys(false), Keys{0x4400});
}

TEST(TerminalInputDecoder, EscFollowedByAnotherKeyIsBothKeys) {
    // No pause is needed here: an x cannot continue an escape sequence, so the Esc is settled at
    // once.
    EXPECT_EQ(decode("\x1bx", false), (Keys{keys::Esc, 0x2D78}));
    EXPECT_EQ(decode("\x1b\x1b[A", false), (Keys{keys::Esc, keys::Up}));
}

TEST(TerminalInputDecoder, TheDeviceAttributesAnswerIsNoKey) {
    TerminalInputDecoder decoder;
    // The typed 1 and 2 on either side show that the answer is cut out without taking a
    // neighbouring key with it.
    decoder.feed("1\x1b[?62;4;22c2");
    EXPECT_EQ(decoder.takeKeys(false), (Keys{0x0231, 0x0332}));
    ASSERT_TRUE(decoder.deviceAttributes());
    EXPECT_EQ(*decoder.deviceAttributes(), (std::vector<int>{62, 4, 22}));
}

TEST(TerminalInputDecoder, OtherCharactersAsTheirCodePageCodes) {
    EXPECT_EQ(decode("\xc3\xa9"), Keys{0x0082});         // é
    EXPECT_EQ(decode("\xe2\x95\x94"), Keys{0x00C9});     // ╔
    EXPECT_TRUE(decode("\xe2\x82\xac").empty());         // € has no CP437 code
    TerminalInputDecoder decoder;
    decoder.feed("\xc3");
    EXPECT_TRUE(decoder.takeKeys(false).empty());
    decoder.feed("\xbc");
    EXPECT_EQ(decoder.takeKeys(false), Keys{0x0081});    // ü
}

TEST(TerminalInputDecoder, UnknownSequencesAreDropped) {
    // The cursor position report ends at its R, so the z after it is still an ordinary key.
    EXPECT_EQ(decode("\x1b[24;80Rz"), Keys{0x2C7A});
}

} // namespace
} // namespace qvn
