/*
 * Decodes a PNG held in memory through libpng's simplified API, giving an empty list unless it
 * decodes at the Framebuffer's size.
 */
#include "support/png_pixels.h"

#include <png.h>

namespace qvn::testing {

std::vector<Rgb> decodedPngPixels(std::string_view png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    // Set after the header read, which fills in the file's own format, so that libpng converts to
    // RGB.
    image.format = PNG_FORMAT_RGB;
    std::vector<Rgb> pixels(static_cast<size_t>(image.width) * image.height);
    static_assert(sizeof(Rgb) == 3);
    if (image.width != Framebuffer::Width || image.height != Framebuffer::Height ||
        !png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    return pixels;
}

} // namespace qvn::testing
