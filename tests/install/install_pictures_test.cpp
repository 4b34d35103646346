/*
 * Runs installPictures on a scratch folder and reads the results back through the PCX reader, so
 * the checks see the picture as it decodes. Wording is checked by searching the decoded pixels for
 * glyphs of the VGA font. A test that looks at pictures has to install them first, since the
 * fixture only prepares an empty folder.
 */
#include "install/install_pictures.h"

#include "platform/font/psf_font.h"
#include "platform/pcx/pcx_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace qvn {
namespace {

class InstallPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the folders of different tests apart. Removing the folder first
        // clears what an interrupted run left; installPictures skips pictures that exist, so a
        // stale one would be checked in place of a new one.
        dir = std::filesystem::temp_directory_path() /
              ("qvn-pictures-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    PcxImage read(const std::string& name) const {
        PcxImage image;
        // ASSERT cannot be used in a function that returns a value, so a failed read is recorded
        // here and the caller goes on with the image as the reader left it.
        EXPECT_EQ(readPcxFile((dir / name).string(), image), PcxOk) << name;
        return image;
    }

    std::filesystem::path dir;
};

// Whether the text appears in the picture as the font draws it (scaled), in one colour.
bool showsText(const PcxImage& image, std::string_view text, int scale = 1) {
    const PsfFont& font = PsfFont::vga16();
    const int w = font.width() * scale, h = font.height() * scale, width = int(text.size()) * w;
    // The first lit pixel of the first character, scanned row by row, becomes the sample point for
    // the ink colour. The text must not be empty or start with a blank such as a space, because
    // the loop ends only at a lit pixel.
    const auto first = font.glyphForCp437(uint8_t(text[0]));
    int firstRow = 0, firstCol = 0;
    while (!(first[firstRow] & (0x80 >> firstCol)))
        if (++firstCol == font.width()) firstCol = 0, ++firstRow;
    auto matchesAt = [&](int x0, int y0) {
        const uint8_t ink = image.pixel(x0 + firstCol * scale, y0 + firstRow * scale);
        for (size_t i = 0; i < text.size(); ++i) {
            const auto glyph = font.glyphForCp437(uint8_t(text[i]));
            for (int row = 0; row < font.height(); ++row)
                for (int col = 0; col < font.width(); ++col) {
                    const bool set = glyph[row] & (0x80 >> col);
                    // Lit font pixels must have the ink colour and unlit ones must not, so an area
                    // filled with that colour is no match. One point is sampled per scaled block:
                    // with scale 2 and x0 = 10, column 3 of the first glyph is read at x = 16.
                    if (set != (image.pixel(x0 + int(i) * w + col * scale, y0 + row * scale) == ink)) return false;
                }
        }
        return true;
    };
    // The bounds keep the whole text inside the picture, so no pixel outside it is read; a text
    // wider or higher than the picture gives false.
    for (int y = 0; y + h <= image.height; ++y)
        for (int x = 0; x + width <= image.width; ++x)
            if (matchesAt(x, y)) return true;
    return false;
}

TEST_F(InstallPicturesTest, WritesTheThreePicturesAsScreenSizedPcx) {
    EXPECT_EQ(installPictures(dir), (std::vector<std::string>{"Machine.PCX", "Main.pcx", "Waitms.pcx"}));
    std::set<std::vector<uint8_t>> distinct;
    for (const char* name : {"Machine.PCX", "Main.pcx", "Waitms.pcx"}) {
        const PcxImage image = read(name);
        EXPECT_EQ(image.width, 640);
        EXPECT_EQ(image.height, 480);
        EXPECT_EQ(image.planes, 4);
        EXPECT_GE(std::set<uint8_t>(image.pixels.begin(), image.pixels.end()).size(), 12u) << name << " looks bare";
        distinct.insert(image.pixels);
    }
    EXPECT_EQ(distinct.size(), 3u);
}

TEST_F(InstallPicturesTest, NeverOverwritesAnExistingPicture) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // install looks at the folder.
    std::ofstream(dir / "Main.pcx") << "the operator's own picture";
    EXPECT_EQ(installPictures(dir), (std::vector<std::string>{"Machine.PCX", "Waitms.pcx"}));
    std::ifstream in(dir / "Main.pcx");
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "the operator's own picture");
    EXPECT_TRUE(installPictures(dir).empty());
}

TEST_F(InstallPicturesTest, MainMenuShowsWhatEachKeyDoes) {
    installPictures(dir);
    const PcxImage menu = read("Main.pcx");
    for (std::string_view line : {"Select master set and start new test", "Single tests", "Tape conditioning run",
                                  "Charts of the last test", "Test archive", "Restart the station", "Exit program",
                                  "Quit to DOS", "New test with current master set"})
        EXPECT_TRUE(showsText(menu, line)) << "missing: " << line;
    EXPECT_TRUE(showsText(menu, "MAIN MENU", 2));
    for (char key = '1'; key <= '9'; ++key)
        EXPECT_TRUE(showsText(menu, std::string(1, key))) << "key " << key;
}

TEST_F(InstallPicturesTest, PicturesNameTheCompanyAndTheProduct) {
    installPictures(dir);
    for (const char* name : {"Machine.PCX", "Main.pcx", "Waitms.pcx"}) {
        const PcxImage image = read(name);
        EXPECT_TRUE(showsText(image, "QVN, INC.", 2)) << name;
        EXPECT_TRUE(showsText(image, "QUORVANE CORPORATION")) << name;
        EXPECT_TRUE(showsText(image, "QUALITY CONTROL MANAGEMENT SYSTEM")) << name;
    }
}

TEST_F(InstallPicturesTest, FailsLoudlyWhenTheFolderIsMissing) {
    EXPECT_THROW(installPictures(dir / "no" / "such"), std::runtime_error);
}

} // namespace
} // namespace qvn
