#include "platform/keyboard/terminal_key_map.h"

#include "platform/keyboard/key_codes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace qvn {
namespace {

std::string printable(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes) out += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : "\\x" + std::to_string(c);
    return out;
}

TEST(TerminalKeyMap, EveryEntryGivesItsKeyWord) {
    for (const TerminalKeyEntry& entry : terminalKeyTable()) {
        SCOPED_TRACE(printable(entry.bytes));
        EXPECT_EQ(biosKeyForTerminalBytes(entry.bytes), entry.key);
    }
}

TEST(TerminalKeyMap, NoSequenceIsListedTwice) {
    std::set<std::string_view> seen;
    for (const TerminalKeyEntry& entry : terminalKeyTable())
        EXPECT_TRUE(seen.insert(entry.bytes).second) << printable(entry.bytes);
}

// The keys that carry meaning on the station's screens arrive as the words the BIOS gave.
TEST(TerminalKeyMap, MeaningfulKeysAsTheBiosGaveThem) {
    struct Case {
        const char* bytes;
        uint16_t key;
    };
    const Case cases[] = {
        {"\x1b[A", 0x4800}, {"\x1b[D", 0x4B00}, {"\x1b[C", 0x4D00}, {"\x1b[B", 0x5000}, {"\r", 0x1C0D},
        {"\x7f", 0x0E08},   {"\t", 0x0F09},     {"\x1bOP", 0x3B00}, {"\x1b[21~", 0x4400}, {"\x03", 0x2E03},
    };
    for (const Case& c : cases) EXPECT_EQ(biosKeyForTerminalBytes(c.bytes), c.key) << printable(c.bytes);
}

TEST(TerminalKeyMap, ModifiedKeysGiveThePlainKey) {
    EXPECT_EQ(biosKeyForTerminalBytes("\x1b[1;5A"), keys::Up);
    EXPECT_EQ(biosKeyForTerminalBytes("\x1b[1;2D"), keys::Left);
    EXPECT_EQ(biosKeyForTerminalBytes("\x1b[15;3~"), 0x3F00);
}

TEST(TerminalKeyMap, PrintableCharactersAsTheUsKeyboardTypedThem) {
    for (char c = 0x20; c < 0x7F; ++c) EXPECT_EQ(biosKeyForTerminalBytes(std::string(1, c)), keyWordForCharacter(c)) << c;
}

TEST(TerminalKeyMap, UnknownSequencesGiveNothing) {
    EXPECT_FALSE(biosKeyForTerminalBytes("\x1b[99~"));
    EXPECT_FALSE(biosKeyForTerminalBytes("\x1b[24;80R"));
}

} // namespace
} // namespace qvn
