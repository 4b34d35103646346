/*
 * Feeds scripted keys to the console's field editor and checks its result code, the buffer it
 * leaves and the cells it draws. A field of a given width takes one character less, since the last
 * byte is the terminating zero. The earlier value stays in the buffer until a character is typed,
 * after which the buffer holds the typed text padded with spaces. The result tells how editing
 * ended: -1 for Escape, 0 for Enter, 1 to 4 for left, right, up and down, 5 for a field that is
 * full.
 */
#include "console/console.h"
#include "support/test_station.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <array>

namespace qvn {
namespace {

struct EditCase {
    const char* name;
    const char* keys;
    int width;
    // Bit 1 makes the editor return as soon as the field is full, and bit 2 turns letters into
    // upper case.
    int flags;
    int expectedResult;
    std::string expectedBuffer; // the buffer's first `width` bytes
};

class EditFieldTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditFieldTest, ResultAndBuffer) {
    const EditCase& c = GetParam();
    auto station = test::makeTestStation({.keys = c.keys});
    std::array<char, 16> buffer;
    // The # signs play the earlier value, so a case that expects ### shows that the editor wrote
    // nothing.
    buffer.fill('#');
    buffer[static_cast<size_t>(c.width) - 1] = '\0';
    int result = station->console().editField(buffer, 0x0F, 10, 43, c.width, c.flags);
    EXPECT_EQ(result, c.expectedResult);
    // Compared by length and not as a C string, so that the padding and the zero at the end count
    // as well.
    EXPECT_EQ(std::string(buffer.data(), static_cast<size_t>(c.width)), c.expectedBuffer);
}

// With width 9, ab becomes two letters, six spaces and the zero. Width 1 has room for the zero
// alone, so no key is stored. The Ctrl+M case has the same character byte, 0Dh, as Enter and
// differs only in its scan code, so the editor has to look at the whole key code to ignore one and
// end on the other.
INSTANTIATE_TEST_SUITE_P(
    Rules, EditFieldTest,
    ::testing::Values(
        EditCase{"EscapeLeavesEarlierValue", "<Esc>", 4, 0, -1, std::string("###\0", 4)},
        EditCase{"EnterLeavesEarlierValue", "<Enter>", 4, 0, 0, std::string("###\0", 4)},
        EditCase{"LeftArrow", "<Left>", 4, 0, 1, std::string("###\0", 4)},
        EditCase{"RightArrow", "<Right>", 4, 0, 2, std::string("###\0", 4)},
        EditCase{"UpArrow", "<Up>", 4, 0, 3, std::string("###\0", 4)},
        EditCase{"DownArrow", "<Down>", 4, 0, 4, std::string("###\0", 4)},
        EditCase{"WidthOneTakesNoCharacter", "ab<Enter>", 1, 0, 0, std::string("\0", 1)},
        EditCase{"WidthTwoFullAtOnce", "k", 2, 1, 5, std::string("k\0", 2)},
        EditCase{"TwoCharactersPaddedWithSpaces", "ab<Enter>", 9, 0, 0, std::string("ab      \0", 9)},
        EditCase{"FullFieldIgnoresMore", "abcdef<Enter>", 4, 0, 0, std::string("abc\0", 4)},
        EditCase{"FullFieldReturnsFive", "abc", 4, 1, 5, std::string("abc\0", 4)},
        EditCase{"BackspaceAtStartDoesNothing", "<Backspace>x<Enter>", 4, 0, 0, std::string("x  \0", 4)},
        EditCase{"BackspaceLeavesSpace", "ab<Backspace><Enter>", 4, 0, 0, std::string("a  \0", 4)},
        EditCase{"BackspaceThenRetype", "ab<Backspace>c<Enter>", 4, 0, 0, std::string("ac \0", 4)},
        EditCase{"UpperCaseFlag", "ab1-<Enter>", 6, 2, 0, std::string("AB1- \0", 6)},
        EditCase{"LowerCaseKeptWithoutFlag", "ab<Enter>", 4, 0, 0, std::string("ab \0", 4)},
        EditCase{"FunctionKeyIgnored", "<F1>a<Enter>", 4, 0, 0, std::string("a  \0", 4)},
        EditCase{"TabStoredLikeAPrintable", "<Tab><Enter>", 4, 0, 0, std::string("\t  \0", 4)},
        EditCase{"DoubleQuoteIgnored", "a\"b<Enter>", 4, 0, 0, std::string("ab \0", 4)},
        EditCase{"CtrlJIgnored", "a<0x240A>b<Enter>", 4, 0, 0, std::string("ab \0", 4)},
        EditCase{"CtrlMIgnored", "a<0x320D>b<Enter>", 4, 0, 0, std::string("ab \0", 4)},
        EditCase{"CtrlEnterIgnored", "a<0x1C0A>b<Enter>", 4, 0, 0, std::string("ab \0", 4)},
        EditCase{"ArrowAfterTypingKeepsTyped", "xy<Down>", 5, 0, 4, std::string("xy  \0", 5)}), test::CaseName{});

TEST(EditField, ShowsTypedCharactersInFieldAttributeAndBlanksTheRest) {
    auto station = test::makeTestStation({.keys = "ab<Enter>"});
    station->console().putText("OLDVALUE", 0x07, 10, 43);
    std::array<char, 9> buffer{};
    station->console().editField(buffer, 0x0F, 10, 43, 9, 0);
    EXPECT_EQ(test::screenRow(*station, 10).substr(43, 9), "ab       ");
    // Width 9 means eight cells on the screen, columns 43 to 50. Column 51 belongs to the
    // terminator and keeps its old attribute.
    for (int c = 43; c < 43 + 8; ++c) EXPECT_EQ(test::attributeAt(*station, 10, c), 0x0F) << c;
    EXPECT_EQ(test::attributeAt(*station, 10, 51), 0x07);
    int row, col;
    station->console().getCursor(row, col, 0);
    EXPECT_EQ(row, 10);
    // The cursor stays behind the second typed character: 43 + 2.
    EXPECT_EQ(col, 45);
}

TEST(EditField, NeverShowsTheEarlierValue) {
    auto station = test::makeTestStation({.keys = "<Enter>"});
    std::array<char, 9> buffer{'K', '2', '3', '4', 0};
    station->console().editField(buffer, 0x0F, 10, 43, 9, 0);
    // The field is blank on the screen while the buffer still holds K234, and Enter without typing
    // returns that value unchanged.
    EXPECT_EQ(test::screenRow(*station, 10).substr(43, 4), "    ");
    EXPECT_STREQ(buffer.data(), "K234");
}

} // namespace
} // namespace qvn
