/*
 * The message is painted into a grid smaller than the program needs, then read back as one running
 * text and searched for its three statements.
 */
#include "platform/frontend/terminal/too_small_message.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// Trailing blanks are cut and rows joined by one space, so a phrase wrapped between words is still
// found. On a blank row npos + 1 wraps to 0 and leaves an empty line.
std::string gridText(const CellGrid& grid) {
    std::string text;
    for (int row = 0; row < grid.rows(); ++row) {
        const std::string line = grid.rowText(row);
        text += line.substr(0, line.find_last_not_of(' ') + 1) + " ";
    }
    return text;
}

TEST(TooSmallMessage, SaysWhatIsNeededAndWhatThereIs) {
    // The grid takes rows first, while the message names columns first: 30x20.
    CellGrid grid(20, 30);
    putTooSmallMessage(grid);
    const std::string text = gridText(grid);
    EXPECT_NE(text.find("at least 80x25 characters;"), std::string::npos) << text;
    EXPECT_NE(text.find("this one has 30x20."), std::string::npos) << text;
    EXPECT_NE(text.find("Please make the window larger."), std::string::npos) << text;
}

} // namespace
} // namespace qvn
