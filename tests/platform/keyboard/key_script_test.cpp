#include "platform/keyboard/key_codes.h"
#include "platform/keyboard/key_script.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(KeyScript, NamedKeysAndCharactersBecomeBiosKeyWords) {
    auto keys = parseKeyScript("9aA<Enter><Esc><Backspace><Tab><Up><Down><Left><Right><F1><F10> \"<x");
    std::vector<uint16_t> expected = {0x0A39, 0x1E61, 0x1E41, 0x1C0D, 0x011B, 0x0E08, 0x0F09, 0x4800,
                                      0x5000, 0x4B00, 0x4D00, 0x3B00, 0x4400, 0x3920, 0x2822, 0x333C, 0x2D78};
    EXPECT_EQ(keys, expected);
}

TEST(KeyScript, FormatReadsBackToTheSameKeys) {
    // Home, PgUp and Alt-X have no name and no character; "<Enter>" typed
    // character by character must not come back as the Enter key.
    const std::vector<std::vector<uint16_t>> cases = {
        parseKeyScript("s<Enter>ab <F3>7"),
        {0x4700, 0x4900, 0x2D00, 0x1E61},
        parseKeyScript("<<Enter>x>"),
        {0x333C, 0x1265, 0x316E, 0x1474, 0x1265, 0x1372, 0x343E},
    };
    for (const auto& keys : cases) EXPECT_EQ(parseKeyScript(formatKeyScript(keys)), keys) << formatKeyScript(keys);
}

TEST(KeyScript, KeyWordsByNumber) {
    EXPECT_EQ(parseKeyScript("<0x4700><0x2d00>"), (std::vector<uint16_t>{0x4700, 0x2D00}));
    EXPECT_EQ(parseKeyScript("<0x47>").size(), 6u) << "not a key word: its characters stand for themselves";
}

TEST(KeyScript, UntypeableCharacterIsAnError) { EXPECT_THROW(parseKeyScript("\x01"), std::invalid_argument); }

} // namespace
} // namespace qvn
