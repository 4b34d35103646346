/*
 * Draws the title box with each of three notices, compares the whole screen with the expected one
 * and checks that the text stops short of the frame.
 */
#include "shell/title_box.h"

#include "support/expected_screen.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(TitleBox, EveryCompanyLineAndNoticeStaysInsideTheFrame) {
    for (std::string_view notice : {QvnOwnerNotice, QuorvaneOwnerNotice, QuorvaneSingleTestNotice}) {
        auto station = test::makeTestStation();
        drawTitleBox(station->console(), QuorvaneCompanyLine, notice);
        test::ExpectedScreen e;
        e.titleBox(QuorvaneCompanyLine, notice);
        EXPECT_EQ(test::screenText(*station), e.utf8()) << notice;
        // The notice starts in column 16 and the edge stands in column 66, which leaves room for
        // 50 characters.
        EXPECT_LE(16 + notice.size(), 66u) << notice;
        EXPECT_EQ(station->display().text.character(4, 66), 0xBA) << "the right edge is kept: " << notice;
    }
}

} // namespace
} // namespace qvn
