/*
 * Encodes a Framebuffer with sixelPicture and checks the result by decoding it again. readSixel
 * walks through the text with a column, a band of six rows and a current colour, and notes in a
 * SixelImage which register painted which pixel. The second test pins down the header, one run and
 * the terminator as text.
 */
#include "platform/frontend/terminal/sixel_picture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>

namespace qvn {
namespace {

// A reader of the sixel subset the station sends (colour registers in RGB
// percent, repeats, carriage return, next band), written from DEC's description.
struct SixelImage {
    std::map<int, Rgb> registers;
    // -1 marks a pixel that nothing has painted; it equals no palette number, so a gap counts as a
    // difference.
    std::vector<int> pixels = std::vector<int>(Framebuffer::Width * Framebuffer::Height, -1);
};

// Leaves i on the first character that is not a digit and gives 0 if there is no digit at i.
int number(const std::string& s, size_t& i) {
    int n = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) n = n * 10 + (s[i++] - '0');
    return n;
}

SixelImage readSixel(const std::string& s) {
    SixelImage image;
    size_t i = s.find('q') + 1;
    int x = 0, band = 0, colour = 0;
    while (i < s.size() && s[i] != '\x1b') {
        const char c = s[i];
        if (c == '"') { // raster attributes
            ++i;
            for (int k = 0; k < 4; ++k) {
                number(s, i);
                if (s[i] == ';') ++i;
            }
            // number() has already moved i to the next command, so the step at the end of the loop
            // must be left out.
            continue;
        } else if (c == '#') {
            ++i;
            colour = number(s, i);
            if (i < s.size() && s[i] == ';') {
                std::vector<int> p;
                while (s[i] == ';') p.push_back(number(s, ++i));
                // Percent back to 0 to 255, rounded: 170 is sent as 67 and comes back as (67 * 255
                // + 50) / 100 = 171. Hence the tolerance of 2 in the test. The first parameter,
                // p.at(0), is the colour space.
                auto level = [](int percent) { return static_cast<uint8_t>((percent * 255 + 50) / 100); };
                image.registers[colour] = {level(p.at(1)), level(p.at(2)), level(p.at(3))};
            }
            continue;
        } else if (c == '$') {
            x = 0;
        } else if (c == '-') {
            x = 0;
            ++band;
        } else {
            int repeat = 1;
            if (c == '!') repeat = number(s, ++i);
            // Six pixels, the lowest bit on top: '?' is 0 and paints nothing, '~' is 63 and paints
            // all six. After a repeat count, i already stands on this character.
            const int bits = s[i] - '?';
            for (int r = 0; r < repeat; ++r, ++x)
                for (int k = 0; k < 6; ++k)
                    if (bits & (1 << k)) image.pixels.at((band * 6 + k) * Framebuffer::Width + x) = colour;
        }
        ++i;
    }
    return image;
}

TEST(SixelPicture, ReadsBackAsTheScreenPixelForPixel) {
    Framebuffer screen;
    screen.palette = defaultVgaPalette();
    for (int y = 0; y < Framebuffer::Height; ++y)
        for (int x = 0; x < Framebuffer::Width; ++x) screen.setPixel(x, y, static_cast<uint8_t>((x / 40 + y / 30) % 16));
    // The rows run from 200 to 206 and cross the band border at 204.
    for (int x = 100; x < 500; ++x) screen.setPixel(x, 200 + x % 7, 15); // a thin jagged line across bands

    const SixelImage image = readSixel(sixelPicture(screen));
    for (int colour = 0; colour < 16; ++colour) {
        const Rgb& want = screen.palette[colour];
        const Rgb& got = image.registers.at(colour);
        EXPECT_NEAR(got.r, want.r, 2) << colour;
        EXPECT_NEAR(got.g, want.g, 2) << colour;
        EXPECT_NEAR(got.b, want.b, 2) << colour;
    }
    // Counted rather than expected one by one, so a shifted picture gives one failure instead of
    // thousands.
    int differing = 0;
    for (size_t i = 0; i < image.pixels.size(); ++i) differing += image.pixels[i] != screen.pixels()[i];
    EXPECT_EQ(differing, 0);
}

TEST(SixelPicture, RepeatsAreRunLengthCodedAndUnsetBitsLeftAlone) {
    Framebuffer screen; // all colour 0
    const std::string sixel = sixelPicture(screen);
    EXPECT_EQ(sixel.rfind("\x1bP0;1q\"1;1;640;480#0;2;", 0), 0u);
    // A band of one colour is a single run over all 640 columns.
    EXPECT_NE(sixel.find("#0!640~$-"), std::string::npos);
    EXPECT_EQ(sixel.substr(sixel.size() - 2), "\x1b\\");
}

} // namespace
} // namespace qvn
