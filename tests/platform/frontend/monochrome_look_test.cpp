/*
 * Runs monochromeCell over a table of attribute bytes and compares the look and the brightness it
 * gives for each.
 */
#include "platform/frontend/monochrome_look.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(MonochromeLook, AttributesAsTheAdapterShowedThem) {
    struct Case {
        uint8_t attribute;
        MonochromeLook look;
        bool bright;
    };
    using L = MonochromeLook;
    // Brightness does not hang on bit 3 alone: 0xF0 has it clear and is still bright, as reverse.
    const Case cases[] = {
        {0x07, L::Normal, false},   {0x0F, L::Normal, true},    {0x01, L::Underline, false},
        {0x09, L::Underline, true}, {0x70, L::Reverse, false},  {0xF0, L::Reverse, true},
        {0x00, L::Hidden, false},   {0x77, L::Normal, false},   {0x1E, L::Normal, true},
    };
    for (const Case& c : cases) {
        const MonochromeCell cell = monochromeCell(c.attribute);
        // The cast makes a failure print a number instead of a character.
        EXPECT_EQ(cell.look, c.look) << int(c.attribute);
        EXPECT_EQ(cell.bright, c.bright) << int(c.attribute);
    }
}

} // namespace
} // namespace qvn
