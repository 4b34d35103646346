#include "platform/frontend/cursor_shape.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(CursorShape, ScanLinesOfTheBiosShapes) {
    struct Case {
        uint8_t start, end;
        uint16_t lines;
    };
    const Case cases[] = {
        {6, 7, 0xF000},    // the CGA underline, doubled
        {0, 7, 0xFFFF},    // the CGA block
        {13, 14, 0x6000},  // the VGA underline
        {0, 15, 0xFFFF},   // the VGA block
        {14, 1, 0xC003},   // start past the end: bottom and top of the cell
        {0x20, 7, 0x0000}, // hidden
        {0x26, 7, 0x0000},
    };
    for (const Case& c : cases) EXPECT_EQ(cursorScanLines(c.start, c.end), c.lines) << int(c.start) << "-" << int(c.end);
}

} // namespace
} // namespace qvn
