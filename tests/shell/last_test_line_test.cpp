/*
 * Paints a framebuffer in the well's paper colour, writes the last test's roll, verdict and time
 * on it, and reads the result back from the screen's text layer. The paper is the condition for
 * writing: hasLastTestLine is true on the empty well and false once the line is there.
 */
#include "shell/last_test_line.h"

#include "support/case_name.h"

#include <gtest/gtest.h>

#include <string>

namespace qvn {
namespace {

// The line's texts as the screen's text layer keeps them, joined.
std::string lineText(const Framebuffer& screen) {
    std::string text;
    for (const ScreenText& t : screen.texts.texts()) text += t.cp437;
    return text;
}

Framebuffer wellPaper() {
    Framebuffer screen;
    for (int y = 0; y < Framebuffer::Height; ++y)
        for (int x = 0; x < Framebuffer::Width; ++x) screen.setPixel(x, y, LastTestLinePaper);
    return screen;
}

TEST(LastTestLine, IsWrittenOnlyWhereTheWellsPaperIs) {
    Framebuffer screen;
    EXPECT_FALSE(hasLastTestLine(screen)) << "another picture is left as it is";
    // A fresh framebuffer has another colour, so the whole screen is painted first.
    screen = wellPaper();
    EXPECT_TRUE(hasLastTestLine(screen));
    writeLastTestLine(screen, {"K124507", "PASS", "02:19"});
    EXPECT_FALSE(hasLastTestLine(screen)) << "now it holds the line";
}

struct Cut {
    const char* name;
    LastTest test;
    const char* shown;
};

class LastTestLineCut : public ::testing::TestWithParam<Cut> {};

// The line holds 23 characters: the roll gives way so that the verdict and the time always show.
TEST_P(LastTestLineCut, KeepsTheVerdictAndTheTime) {
    Framebuffer screen = wellPaper();
    writeLastTestLine(screen, GetParam().test);
    EXPECT_EQ(lineText(screen), GetParam().shown);
    for (const ScreenText& t : screen.texts.texts()) {
        // Both ends are checked, since a centred text that is too long would stick out on either
        // side.
        EXPECT_GE(t.x, LastTestLineCentreX - LastTestLineWidth / 2) << t.cp437;
        EXPECT_LE(t.x + t.width(), LastTestLineCentreX + LastTestLineWidth / 2) << t.cp437;
    }
}

// With FAIL, 12 characters of roll remain: 12 + 1 + 4 + 1 + 5 = 23. NOT JUDGED leaves 6. An empty
// roll also drops its space.
INSTANTIATE_TEST_SUITE_P(
    Lines, LastTestLineCut,
    ::testing::Values(Cut{"Short", {"K124507", "PASS", "02:19"}, "K124507 PASS 02:19"},
                      Cut{"LongRoll", {"OXIDE-BATCH-1COATER-AROLL-000001", "FAIL", "23:59"}, "OXIDE-BATCH- FAIL 23:59"},
                      Cut{"LongestVerdict", {"OXIDE-BATCH-1", "NOT JUDGED", "23:59"}, "OXIDE- NOT JUDGED 23:59"},
                      Cut{"NoRoll", {"", "NO DATA", "08:00"}, "NO DATA 08:00"}),
    test::CaseName{});

} // namespace
} // namespace qvn
