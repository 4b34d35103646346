/*
 * Turns two kinds of picture into plain Rgb lists that a test can compare directly: a golden PCX
 * through its own palette, and a PNG through libpng's simplified API.
 */
#include "support/golden_pixels.h"

#include "platform/pcx/pcx_reader.h"

#include <gtest/gtest.h>

#include <png.h>

namespace qvn::test {

std::filesystem::path goldenDir() { return std::filesystem::path(QVN_SOURCE_DIR) / "tests/charts/golden"; }

std::vector<Rgb> goldenPixels(const std::string& name) {
    PcxImage golden;
    // EXPECT_EQ records the failure but does not stop, so the pixels below come from whatever the
    // reader left in golden.
    EXPECT_EQ(readPcxFile((goldenDir() / (name + ".pcx")).string(), golden), PcxOk) << name;
    std::vector<Rgb> pixels;
    for (uint8_t index : golden.pixels) pixels.push_back(golden.palette.at(index));
    return pixels;
}

std::vector<Rgb> decodedPngPixels(const std::vector<uint8_t>& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<Rgb> pixels(static_cast<size_t>(image.width) * image.height);
    static_assert(sizeof(Rgb) == 3);
    // A wrong size skips the finish call, so the read state that begin allocated has to be freed
    // here.
    if (image.width != Framebuffer::Width || image.height != Framebuffer::Height ||
        !png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    return pixels;
}

} // namespace qvn::test
