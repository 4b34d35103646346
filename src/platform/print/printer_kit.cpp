/*
 * Prints a rectangle of the screen as a PDF page through a chosen printer. The caller picks a
 * driver from a library, then sets unit, size, location and palette and begins a page; the print
 * call checks all this, maps the pixels to paper colours, places the picture on A4 and hands the
 * document over. Settings are only stored until then, so their order among themselves does not
 * matter. Methods report failure by a result code and leave the earlier setting in place.
 */
#include "platform/print/printer_kit.h"

#include "platform/files/regular_file.h"
#include "platform/pcx/palette_buffer.h"
#include "platform/pcx/picture_kit.h"
#include "platform/print/pdf_page.h"
#include "platform/print/print_codes.h"

#include <algorithm>
#include <array>

namespace qvn {

namespace {

constexpr double PointsPerInch = 72.0;
// The unit code is the index: 300ths of an inch, 100ths of an inch, or tenths of a millimetre (254
// to the inch).
constexpr std::array<double, 3> PointsPerUnitOfCode = {PointsPerInch / 300, PointsPerInch / 100, PointsPerInch / 254};
constexpr double A4ShortSide = 595.2756; // 210 mm
constexpr double A4LongSide = 841.8898;  // 297 mm
constexpr double PrintableMargin = PointsPerInch / 2;
constexpr int MostIntensity = 100;

Rgb printedColour(Rgb c, bool blackPrintsBlack, int intensity) {
    // This comes before the intensity, so black left off the paper is pure white at any setting.
    if (!blackPrintsBlack && c == Rgb{}) return {255, 255, 255};
    auto adjust = [intensity](uint8_t v) {
        // Positive intensity moves a channel towards white, negative towards black: 100 becomes
        // 177 at 50 and 50 at -50. The limits of 100 either way keep the result within a byte.
        if (intensity >= 0) return uint8_t(v + (255 - v) * intensity / MostIntensity);
        return uint8_t(v * (MostIntensity + intensity) / MostIntensity);
    };
    return {adjust(c.r), adjust(c.g), adjust(c.b)};
}

// The brightest channel a colour other than black and white keeps on paper.
constexpr int DarkestShadeCeiling = 150;

// Prepares screen colours for white paper: near black turns white and light greys turn black.
// Other bright colours are darkened by one common ratio, which keeps their hue: (255, 255, 85)
// becomes (150, 150, 50).
Rgb onPaper(Rgb c) {
    const int high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    if (high < 24) return {255, 255, 255};
    if (low >= 160 && high - low <= 48) return {0, 0, 0};
    if (high <= DarkestShadeCeiling) return c;
    const auto shade = [high](uint8_t v) { return uint8_t(v * DarkestShadeCeiling / high); };
    return {shade(c.r), shade(c.g), shade(c.b)};
}

} // namespace

// Rewrites the buffer in place. One that cannot be read is left as it was and gives false.
bool toPaperPalette(std::span<uint8_t> palette) {
    std::optional<std::vector<Rgb>> colours = readPaletteBuffer(palette);
    if (!colours) return false;
    for (Rgb& colour : *colours) colour = onPaper(colour);
    return writePaletteBuffer(*colours, palette);
}

PrinterKit::PrinterKit(const Framebuffer& screen, PrintRequest request)
    : screen_(screen), request_(std::move(request)) {}

PrinterKit::~PrinterKit() = default;

int PrinterKit::gxOpenLib(int libraryType, const std::string& fileName, PrinterLibrary& header) {
    // A text of a few lines: a FIFO, a device or a huge file in its place is not read.
    const RegularFileRead read = readRegularFile(fileName, OneMiB);
    if (!read.content) return PrErrorLibraryOpen;
    PrinterLibrary library;
    if (!parsePrinterLibrary(*read.content, library)) return PrErrorLibraryFormat;
    if (library.type != libraryType) return PrErrorLibraryType;
    // Handed over only after all checks, so a failed call leaves the caller's header untouched.
    header = std::move(library);
    return PrOk;
}

int PrinterKit::prLibDriver(const PrinterLibrary& header, const std::string& driverName, PrinterDriver& driver) {
    // The name must match exactly; of several drivers with the same name the first is taken.
    const auto found = std::find_if(header.drivers.begin(), header.drivers.end(),
                                    [&](const PrinterDriver& d) { return d.name == driverName; });
    if (found == header.drivers.end()) return PrErrorDriverMissing;
    driver = *found;
    return PrOk;
}

int PrinterKit::prSetDriver(const PrinterDriver& driver) {
    std::optional<PrintDestination> destination = driver.destination;
    // The printer option, when given, overrides the driver's own destination. If it cannot be
    // parsed the call fails rather than falling back to the driver.
    if (!request_.printerOption.empty()) destination = parsePrinterOption(request_.printerOption);
    if (!destination) return PrErrorDestinationMissing;
    printer_ = makePrinter(*destination);
    return PrOk;
}

int PrinterKit::prSetPort(int port) {
    if (!printer_) return PrErrorNoDriver;
    return port == 0 ? PrOk : PrErrorPort;
}

int PrinterKit::prPrinterReady() {
    if (!printer_) return PrErrorNoDriver;
    return printer_->ready();
}

int PrinterKit::prSetUnits(int unitCode) {
    if (unitCode < 0 || size_t(unitCode) >= PointsPerUnitOfCode.size()) return PrErrorSetting;
    // Size and location are kept in units and converted when printing, so changing the unit later
    // also changes what they mean.
    pointsPerUnit_ = PointsPerUnitOfCode[size_t(unitCode)];
    return PrOk;
}

int PrinterKit::prSetSize(int width, int height) {
    if (width <= 0 || height <= 0) return PrErrorSetting;
    width_ = width;
    height_ = height;
    return PrOk;
}

int PrinterKit::prSetLocation(int x, int y) {
    if (x < 0 || y < 0) return PrErrorSetting;
    x_ = x;
    y_ = y;
    return PrOk;
}

int PrinterKit::prSetOrientation(int orientation) {
    if (orientation != 0 && orientation != 1) return PrErrorSetting;
    landscape_ = orientation == 1;
    return PrOk;
}

int PrinterKit::prSetBlack(int black) {
    if (black != 0 && black != 1) return PrErrorSetting;
    blackPrintsBlack_ = black == 1;
    return PrOk;
}

int PrinterKit::prSetIntensity(int intensity) {
    if (intensity < -MostIntensity || intensity > MostIntensity) return PrErrorSetting;
    intensity_ = intensity;
    return PrOk;
}

int PrinterKit::prSetPalette(int paletteType, std::span<const uint8_t> palette) {
    if (paletteType != PictureKit::PaletteTypeVga) return PrErrorPalette;
    std::optional<std::vector<Rgb>> colours = readPaletteBuffer(palette);
    if (!colours) return PrErrorPalette;
    palette_ = std::move(*colours);
    return PrOk;
}

int PrinterKit::prSendCommand(int command) {
    if (!printer_) return PrErrorNoDriver;
    // Beginning a page twice is accepted, while ending one that was not begun is an error. Neither
    // command sends anything to the printer; each successful prDisplayPrint submits a job of its
    // own.
    if (command == CommandBeginPage) {
        pageBegun_ = true;
        return PrOk;
    }
    if (command == CommandEndPage && pageBegun_) {
        pageBegun_ = false;
        return PrOk;
    }
    return PrErrorCommand;
}

PrintDelivery PrinterKit::delivered() const { return printer_ ? printer_->delivered() : PrintDelivery{}; }

int PrinterKit::prDisplayPrint(int x1, int y1, int x2, int y2, int page) {
    if (!printer_) return PrErrorNoDriver;
    if (!pageBegun_) return PrErrorCommand;
    if (page != 0 || x1 < 0 || y1 < 0 || x2 < x1 || y2 < y1 || x2 >= Framebuffer::Width || y2 >= Framebuffer::Height)
        return PrErrorRectangle;
    // The setters never store an empty size or a zero unit, so a zero here means the setting was
    // not made. Height is set together with width and needs no check of its own.
    if (palette_.empty()) return PrErrorPalette;
    if (pointsPerUnit_ == 0 || width_ == 0) return PrErrorSetting;

    // Both corners belong to the rectangle, hence the + 1: equal corners give one pixel.
    PdfPicture picture{x2 - x1 + 1, y2 - y1 + 1, {}};
    picture.pixels.reserve(size_t(picture.width) * size_t(picture.height));
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            const uint8_t index = screen_.pixel(x, y);
            // An index beyond the end of the palette gets the default colour.
            const Rgb colour = index < palette_.size() ? palette_[index] : Rgb{};
            picture.pixels.push_back(printedColour(colour, blackPrintsBlack_, intensity_));
        }

    PdfPageLayout layout;
    layout.pageWidth = landscape_ ? A4LongSide : A4ShortSide;
    layout.pageHeight = landscape_ ? A4ShortSide : A4LongSide;
    const double boxWidth = width_ * pointsPerUnit_, boxHeight = height_ * pointsPerUnit_;
    // The smaller ratio fits the whole picture into the box without distortion. With unit code 1,
    // a size of 600 by 600 is 432 by 432 points; a picture of 640 by 350 pixels gets the scale
    // 0.675 and covers 432 by 236.25 points.
    const double scale = std::min(boxWidth / picture.width, boxHeight / picture.height);
    // Locations count from the corner of the printable area, so 0, 0 lies half an inch in from the
    // page's edges.
    layout.x = PrintableMargin + x_ * pointsPerUnit_;
    layout.y = PrintableMargin + y_ * pointsPerUnit_;
    layout.width = picture.width * scale;
    layout.height = picture.height * scale;
    // A picture reaching into the right or bottom margin is refused, not clipped or shrunk.
    // Upright at location 0, about 523 points of width are available.
    if (layout.x + layout.width > layout.pageWidth - PrintableMargin ||
        layout.y + layout.height > layout.pageHeight - PrintableMargin)
        return PrErrorSetting;

    const std::optional<std::string> pdf = renderPdfPage(picture, layout, request_.title);
    if (!pdf) return PrErrorRender;
    // The job only views the document's bytes; pdf keeps them alive until the call returns.
    return printer_->print({*pdf, request_.title, request_.when});
}

} // namespace qvn
