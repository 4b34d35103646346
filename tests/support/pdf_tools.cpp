/*
 * Puts questions about a PDF to Poppler's command-line tools and parses what they print: page
 * text, a report field or rendered pixels. The queries share one helper that silences error
 * messages and passes on standard output, so a tool that prints nothing shows up as an empty
 * result.
 */
#include "support/pdf_tools.h"

#include "support/command_output.h"
#include "support/shell_quote.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace qvn::testing {

namespace {

std::string output(const std::string& command) { return commandOutput(command + " 2>/dev/null"); }

} // namespace

bool havePoppler() {
    return std::system("pdfinfo -v >/dev/null 2>&1") == 0 && std::system("pdftoppm -v >/dev/null 2>&1") == 0;
}

std::string pdfPageText(const std::filesystem::path& pdf, int page) {
    // The same number as first and last page limits the output to that page; the final dash sends
    // it to standard output.
    const std::string number = std::to_string(page);
    return output("pdftotext -layout -f " + number + " -l " + number + " " + test::shellQuote(pdf.string()) + " -");
}

std::string pdfInfoField(const std::filesystem::path& pdf, const std::string& field) {
    std::istringstream report(output("pdfinfo " + test::shellQuote(pdf.string())));
    for (std::string line; std::getline(report, line);) {
        // The colon makes the whole name match: "Page" does not pick up "Pages:" or "Page size:".
        if (!line.starts_with(field + ":")) continue;
        const size_t value = line.find_first_not_of(' ', field.size() + 1);
        return value == std::string::npos ? std::string() : line.substr(value);
    }
    return {};
}

// Poppler smooths an image drawn at less than four times its size, whatever the
// PDF asks; at four device pixels a picture pixel it draws plain squares, so
// the centre of each square is the pixel's colour.
std::vector<Rgb> pdfPicturePixels(const std::filesystem::path& pdf, double x, double y, int width, int height,
                                  double pixelPoints, int magnification) {
    const int Magnification = magnification;
    // The resolution that makes one picture pixel Magnification device pixels wide: 0.75 points at
    // magnification 4 gives 4 * 72 / 0.75 = 384 dpi.
    const double dpi = Magnification * 72.0 / pixelPoints;
    // Rounds to the nearest device pixel: at 384 dpi, 36 points become 192.
    const auto device = [dpi](double points) { return std::to_string(long(points * dpi / 72.0 + 0.5)); };
    const int deviceWidth = width * Magnification, deviceHeight = height * Magnification;
    const std::string ppm = output("pdftoppm -f 1 -l 1 -singlefile -r " + std::to_string(dpi) + " -x " + device(x) +
                                   " -y " + device(y) + " -W " + std::to_string(deviceWidth) + " -H " +
                                   std::to_string(deviceHeight) + " " + test::shellQuote(pdf.string()));
    std::istringstream in(ppm);
    std::string magic;
    int w = 0, h = 0, maxValue = 0;
    in >> magic >> w >> h >> maxValue;
    // Exactly one whitespace byte ends the header. Skipping more could eat samples whose value
    // happens to be a whitespace code.
    in.get();
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (magic != "P6" || w != deviceWidth || h != deviceHeight || maxValue != 255 ||
        data.size() != size_t(w) * size_t(h) * 3)
        return {};
    std::vector<Rgb> pixels;
    pixels.reserve(size_t(width) * size_t(height));
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            // Takes the middle of the square: at magnification 4 and w 2560, row 1 and col 2 read
            // device row 6, column 10, which is byte (6 * 2560 + 10) * 3 = 46110.
            const size_t at = (size_t(row * Magnification + Magnification / 2) * size_t(w) +
                               size_t(col * Magnification + Magnification / 2)) * 3;
            pixels.push_back({uint8_t(data[at]), uint8_t(data[at + 1]), uint8_t(data[at + 2])});
        }
    return pixels;
}

} // namespace qvn::testing
