/*
 * Checks renderPdfPage by reading its output with poppler: the page's size, title and count, and
 * the picture pixel by pixel. The picture and layout are shared by the tests, and the layout's
 * scale is also what the pixels are read back with, so the two must change together.
 */
#include "platform/print/pdf_page.h"

#include "support/pdf_tools.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// Sharp edges everywhere: single pixels, stripes one pixel wide, a checkerboard.
PdfPicture busyPicture() {
    PdfPicture picture{640, 480, {}};
    // Pixel (1, 0) is {37, 255, 120}: green alternates between 0 and 255 like a checkerboard, and
    // blue steps through 0, 120 and 240 in the upper half and is 7 below.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.pixels.push_back({uint8_t((x * 37) ^ y), uint8_t(((x + y) % 2) * 255), uint8_t(y < 240 ? x % 3 * 120 : 7)});
    return picture;
}

// A4, the 640 x 480 picture 5 inches wide half an inch in from the corner.
const PdfPageLayout OnePixelPerPixel{595.2756, 841.8898, 36, 36, 360, 270};
// Gives 0.5625 points a pixel. The height agrees, 480 * 0.5625 = 270, so pixels are square on the
// page.
constexpr double PixelPoints = 360.0 / 640;

TEST(PdfPage, IsOnePageOfTheGivenSizeWithItsTitle) {
    if (!testing::havePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
    test::ScopedStationDirectory dir;
    const std::optional<std::string> pdf = renderPdfPage(busyPicture(), OnePixelPerPixel, "Frequency response");
    ASSERT_TRUE(pdf);
    test::writeFile("page.pdf", *pdf);
    EXPECT_EQ(testing::pdfInfoField("page.pdf", "Pages"), "1");
    EXPECT_EQ(testing::pdfInfoField("page.pdf", "Title"), "Frequency response");
    // Only the first 22 characters are compared, up to the opening bracket; what follows it is
    // left open.
    EXPECT_EQ(testing::pdfInfoField("page.pdf", "Page size").substr(0, 22), "595.276 x 841.89 pts (");
}

TEST(PdfPage, RendersBackPixelForPixel) {
    if (!testing::havePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
    test::ScopedStationDirectory dir;
    const PdfPicture picture = busyPicture();
    const std::optional<std::string> pdf = renderPdfPage(picture, OnePixelPerPixel, "t");
    ASSERT_TRUE(pdf);
    test::writeFile("page.pdf", *pdf);
    const std::vector<Rgb> seen = testing::pdfPicturePixels("page.pdf", 36, 36, 640, 480, PixelPoints);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the size of
    // one.
    ASSERT_EQ(seen.size(), picture.pixels.size());
    size_t differing = 0;
    for (size_t i = 0; i < seen.size(); ++i) differing += !(seen[i] == picture.pixels[i]);
    EXPECT_EQ(differing, 0u);
}

TEST(PdfPage, RefusesPixelsThatDoNotFillThePicture) {
    EXPECT_FALSE(renderPdfPage({640, 480, std::vector<Rgb>(10)}, OnePixelPerPixel, "t"));
    // Zero pixels do match a 0 x 0 picture, but an empty picture is refused as well.
    EXPECT_FALSE(renderPdfPage({0, 0, {}}, OnePixelPerPixel, "t"));
}

} // namespace
} // namespace qvn
