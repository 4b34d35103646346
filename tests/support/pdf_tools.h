#pragma once
// Poppler's pdfinfo, pdftotext and pdftoppm as the outside judges of our PDF pages.
#include "platform/video/framebuffer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qvn::testing {

bool havePoppler();
// A field of pdfinfo's report ("Pages", "Page size", "Title"), empty when missing.
std::string pdfInfoField(const std::filesystem::path& pdf, const std::string& field);
// The text of one page (from 1), laid out as on the page.
std::string pdfPageText(const std::filesystem::path& pdf, int page);
// The picture of width x height pixels, each a square of `pixelPoints` points,
// whose top left corner lies (x, y) points from the first page's, as pdftoppm
// renders it; empty on failure.
std::vector<Rgb> pdfPicturePixels(const std::filesystem::path& pdf, double x, double y, int width, int height,
                                  double pixelPoints, int magnification = 4);

} // namespace qvn::testing
