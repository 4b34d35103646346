/*
 * Hands displays to the dump writer and looks at the folder only after the writer's scope has
 * ended, because its destruction is the point by which the files must be there. Graphics screens
 * are expected as a PNG with a list of their texts, text screens as characters with their
 * attributes. Each test works in a scratch directory of its own, so whatever is found there came
 * from the writer.
 */
#include "platform/video/screen_dumps.h"

#include "platform/video/screen_dump.h"
#include "platform/video/screen_text.h"
#include "support/golden_pixels.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>

namespace qvn {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> bytesOf(const fs::path& file) {
    const std::string content = test::readFile(file);
    return {content.begin(), content.end()};
}

// Looks each index up in the screen's own palette, to give the colours that the decoded PNG must
// show.
std::vector<Rgb> shownPixels(const Framebuffer& screen) {
    std::vector<Rgb> pixels;
    for (uint8_t index : screen.pixels()) pixels.push_back(screen.palette[index]);
    return pixels;
}

// Screens dumped one after the other, each changed right after it is handed over (as the
// run draws the next screen at once): every dump is what was on show when it was asked
// for, whole under its name, and nothing else is left in the folder.
TEST(ScreenDumps, EveryScreenIsWrittenAsItWasShownOnceTheWriterIsGone) {
    test::ScopedStationDirectory dir;
    fs::create_directory("d");
    constexpr int Screens = 12;
    std::vector<Display> shown;
    {
        ScreenDumps dumps("d");
        Display display;
        display.setGraphicsMode();
        for (int n = 0; n < Screens; ++n) {
            // Screens 0 to 4 are graphics, 5 and 6 text, 7 to 11 graphics again, so the kind of
            // dump changes both ways while the writer is at work.
            if (n == 5) display.setDefaultTextMode();
            if (n == 7) display.setGraphicsMode();
            if (display.inGraphics()) {
                display.graphics.clear(static_cast<uint8_t>(n % 16));
                drawScreenText(display.graphics, TextFace::Text8x16, 8 * n, 16 * n, "screen " + std::to_string(n), 15);
            } else {
                // A cell is a character byte followed by its attribute byte. Screen 5 puts down an
                // F and screen 6 a G.
                display.text.memory()[TextScreen::offset(0, n)] = static_cast<uint8_t>('A' + n);
                display.text.memory()[TextScreen::offset(0, n) + 1] = 0x1F;
            }
            dumps.write(display, "screen-" + std::to_string(n));
            // The copy kept here is the reference for the later comparison, as display itself is
            // altered in the next round.
            shown.push_back(display);
        }
    }
    std::set<std::string> expected;
    for (int n = 0; n < Screens; ++n) {
        const std::string stem = "d/screen-" + std::to_string(n);
        SCOPED_TRACE(stem);
        const Display& display = shown[static_cast<size_t>(n)];
        if (display.inGraphics()) {
            EXPECT_EQ(test::decodedPngPixels(bytesOf(stem + ".png")), shownPixels(display.graphics));
            EXPECT_EQ(test::readFile(stem + ".texts"), screenTextsAsLines(display.graphics.texts));
            expected.insert({"screen-" + std::to_string(n) + ".png", "screen-" + std::to_string(n) + ".texts"});
        } else {
            EXPECT_EQ(test::readFile(stem + ".txt"), textScreenAsUtf8(display.text));
            EXPECT_EQ(test::readFile(stem + ".attr"), textScreenAttributesAsHex(display.text));
            expected.insert({"screen-" + std::to_string(n) + ".txt", "screen-" + std::to_string(n) + ".attr"});
        }
    }
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator("d")) written.insert(entry.path().filename().string());
    // Comparing the whole set finds missing files as well as leftovers, such as a temporary under
    // another name.
    EXPECT_EQ(written, expected);
}

TEST(ScreenDumps, ADumpThatCannotBeWrittenIsReportedAndTheRestAreWritten) {
    test::ScopedStationDirectory dir;
    fs::create_directory("d");
    std::ostringstream errors;
    // The writer's scope ends before the old buffer is put back, so a message that comes as late
    // as its destruction is still caught.
    std::streambuf* before = std::cerr.rdbuf(errors.rdbuf());
    {
        ScreenDumps dumps("d");
        Display display;
        dumps.write(display, "no-such-folder/0001");
        dumps.write(display, "0002");
    }
    std::cerr.rdbuf(before);
    EXPECT_EQ(errors.str(), "cannot write screen dump into d\n");
    EXPECT_TRUE(fs::exists("d/0002.txt"));
}

TEST(ScreenDumps, WithoutAFolderNothingIsWritten) {
    test::ScopedStationDirectory dir;
    {
        ScreenDumps dumps("");
        EXPECT_FALSE(dumps.enabled());
        // Writing without a folder is allowed and does nothing. A stray file would show up in the
        // scratch directory, which is why that is checked for being empty.
        dumps.write(Display(), "0001");
    }
    EXPECT_TRUE(fs::is_empty("."));
}

} // namespace
} // namespace qvn
