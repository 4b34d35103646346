#include "platform/pcx/picture_text_cache.h"

#include "platform/pcx/picture_kit.h"
#include "platform/pcx/pcx_writer.h"
#include "platform/pgchart/chart_text.h"
#include "platform/video/screen_dump.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace qvn {
namespace {

namespace fs = std::filesystem;

// A picture file holding one text in the chart face.
Framebuffer pictureSaying(const char* text) {
    Framebuffer picture;
    picture.clear(1);
    drawChartText(picture, 100, 200, text, 14);
    return picture;
}

// The texts a new kit (a new run of the station) puts on the screen with the picture.
std::vector<ScreenText> shownTexts(const std::string& file) {
    Display display;
    PictureKit kit(display);
    kit.gxSetDisplay(PictureKit::DisplayVga640x480x16);
    kit.gxSetMode(PictureKit::GraphicsModeFlag);
    EXPECT_EQ(kit.pcxFileDisplay(file, 0, 0, 0), 0);
    return display.graphics.texts.texts();
}

std::vector<ScreenText> saying(const char* text) { return {{100, 200, TextFace::Chart8x8, 14, text}}; }

// The texts file as the cache writes it, with its fingerprint line, holding other texts.
void keepTexts(const std::string& picture, const Framebuffer& pixels, const std::vector<ScreenText>& texts) {
    char line[40];
    std::snprintf(line, sizeof line, "pixels %016llx\n", static_cast<unsigned long long>(pixelsFingerprint(pixels)));
    test::writeFile(pictureTextsFile(picture), line + screenTextsAsLines(texts));
}

TEST(PictureTextCache, AShownPicturesTextsAreKeptBesideIt) {
    test::ScopedStationDirectory dir;
    ASSERT_TRUE(writePcxFile("Main.pcx", pictureSaying("Press a key 1 - 9")));
    EXPECT_EQ(shownTexts("Main.pcx"), saying("Press a key 1 - 9"));
    const std::string kept = test::readFile("Main.pcx.texts");
    EXPECT_TRUE(kept.starts_with("pixels ")) << kept;
    EXPECT_TRUE(kept.ends_with("\n100 200 8x8 14 Press a key 1 - 9\n")) << kept;
}

// Texts kept for the same pixels are taken as they are: the picture is not searched
// (the kept text differs from what the pixels say, and it is what is shown).
TEST(PictureTextCache, TextsKeptForTheSamePixelsAreReadNotSearched) {
    test::ScopedStationDirectory dir;
    const Framebuffer picture = pictureSaying("Press a key 1 - 9");
    ASSERT_TRUE(writePcxFile("Main.pcx", picture));
    keepTexts("Main.pcx", picture, saying("kept, not searched"));
    EXPECT_EQ(shownTexts("Main.pcx"), saying("kept, not searched"));
}

// Whatever stands beside a picture that is not texts of its very pixels, the picture is
// searched again and what it says is shown and kept.
TEST(PictureTextCache, APictureReplacedOrAFileSpoiltIsSearchedAgain) {
    const Framebuffer before = pictureSaying("Old menu");
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"the picture replaced", [&] { keepTexts("Main.pcx", before, saying("Old menu")); }},
        {"no fingerprint line", [] { test::writeFile("Main.pcx.texts", "100 200 8x8 14 Old menu\n"); }},
        {"its last text cut short", [] {
             keepTexts("Main.pcx", pictureSaying("New menu 2"), saying("New menu 2"));
             const std::string whole = test::readFile("Main.pcx.texts");
             test::writeFile("Main.pcx.texts", whole.substr(0, whole.size() - 3));
         }},
        {"texts garbled", [&] {
             keepTexts("Main.pcx", pictureSaying("New menu 2"), {});
             test::writeFile("Main.pcx.texts", test::readFile("Main.pcx.texts") + "100 200 8y8 14 Old\n");
         }},
        {"a folder in its place, so none can be written", [] { fs::create_directory("Main.pcx.texts"); }},
    };
    for (const auto& [what, prepare] : cases) {
        test::ScopedStationDirectory dir;
        ASSERT_TRUE(writePcxFile("Main.pcx", pictureSaying("New menu 2")));
        prepare();
        EXPECT_EQ(shownTexts("Main.pcx"), saying("New menu 2")) << what;
        if (fs::is_regular_file("Main.pcx.texts")) {
            EXPECT_TRUE(test::readFile("Main.pcx.texts").ends_with(" New menu 2\n")) << what;
        }
    }
}

TEST(PictureTextCache, EveryPixelCountsInTheFingerprint) {
    Framebuffer picture;
    const uint64_t blank = pixelsFingerprint(picture);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {7, 0}, {639, 479}, {320, 240}, {3, 17}}) {
        Framebuffer changed;
        changed.setPixel(x, y, 1);
        EXPECT_NE(pixelsFingerprint(changed), blank) << x << "," << y;
        changed.setPixel(x, y, 8);
        EXPECT_NE(pixelsFingerprint(changed), blank) << x << "," << y;
    }
}

} // namespace
} // namespace qvn
