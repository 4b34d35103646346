/*
 * Turns a pixel array into a one-page PDF held in a string. The pixels are first copied into a
 * cairo image, which is then painted once, scaled to its place on the page. Cairo passes the
 * finished bytes to a callback that appends them to the string, and the string is returned only
 * after the surface has been finished without error.
 */
#include "platform/print/pdf_page.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstring>
#include <memory>

namespace qvn {

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// Called by cairo with one piece of the document after another; closure is the string that
// collects them and must outlive the surface.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

Surface imageOf(const PdfPicture& picture) {
    Surface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height));
    // Cairo returns an error object rather than null, so the status has to be asked for.
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(image.get());
    unsigned char* data = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    for (int y = 0; y < picture.height; ++y) {
        // Rows are found by cairo's stride, which may be longer than the pixels of a row.
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < picture.width; ++x) {
            const Rgb c = picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)];
            // RGB24 keeps each pixel in 32 bits with the top byte unused: red 255, green 128, blue
            // 0 becomes 0x00FF8000.
            row[x] = (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
        }
    }
    // Tells cairo that the pixels were changed behind its back.
    cairo_surface_mark_dirty(image.get());
    return image;
}

} // namespace

std::optional<std::string> renderPdfPage(const PdfPicture& picture, const PdfPageLayout& layout,
                                         const std::string& title) {
    // The pixel count must match exactly, as imageOf indexes the array by width and height without
    // further checks.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != size_t(picture.width) * size_t(picture.height))
        return std::nullopt;
    const Surface image = imageOf(picture);
    if (!image) return std::nullopt;

    std::string document;
    {
        Surface pdf(cairo_pdf_surface_create_for_stream(appendToString, &document, layout.pageWidth, layout.pageHeight));
        cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
        const Context cr(cairo_create(pdf.get()));
        // Moving before scaling keeps x and y in points; afterwards one user unit is one picture
        // pixel.
        cairo_translate(cr.get(), layout.x, layout.y);
        cairo_scale(cr.get(), layout.width / picture.width, layout.height / picture.height);
        cairo_set_source_surface(cr.get(), image.get(), 0, 0);
        // The filter belongs to the current source, so it can only be set once the image is that
        // source.
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr.get(), 0, 0, picture.width, picture.height);
        cairo_fill(cr.get());
        cairo_show_page(cr.get());
        // Cairo errors stick to the context, so one check covers the drawing calls above.
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
        // Finishing writes out the rest of the document; before this the string is incomplete.
        cairo_surface_finish(pdf.get());
        if (cairo_surface_status(pdf.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    }
    return document;
}

} // namespace qvn
