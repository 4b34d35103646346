#pragma once
// Poppler's pdfinfo and pdftoppm as the outside judges of our PDF pages.
#include "platform/video/framebuffer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qvn::testing {

bool havePoppler();
// A field of pdfinfo's report ("Pages", "Page size", "Title"), empty when missing.
std::string pdfInfoField(const std::filesystem::path& pdf, const std::string& field);
// The picture of width x height pixels, each a square of `pixelPoints` points,
// whose top left corner lies (x, y) points from the first page's, as pdftoppm
// renders it; empty on failure.
std::vector<Rgb> pdfPicturePixels(const std::filesystem::path& pdf, double x, double y, int width, int height,
                                  double pixelPoints);

} // namespace qvn::testing
