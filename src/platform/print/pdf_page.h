#pragma once
// One PDF page holding a picture of screen pixels, drawn by cairo. Each pixel
// is a sharp square (no smoothing), so the page shows the screen as it was.
#include "platform/video/framebuffer.h"

#include <optional>
#include <string>
#include <vector>

namespace qvn {

struct PdfPicture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels; // width * height colours, row by row
};

// Page and picture place in PDF points (1/72 inch), from the page's top left corner.
struct PdfPageLayout {
    double pageWidth = 0, pageHeight = 0;
    double x = 0, y = 0, width = 0, height = 0;
};

// The whole PDF document, or nullopt when cairo could not make it.
std::optional<std::string> renderPdfPage(const PdfPicture& picture, const PdfPageLayout& layout,
                                         const std::string& title);

} // namespace qvn
