#pragma once
// The printer kit: loads a driver from the driver library, takes the page
// settings and prints a rectangle of the graphics screen as one PDF page, to
// CUPS or into a folder (the driver's destination, or the --printer option's).
// Every call returns 0 or one of the codes of print_codes.h. One kit serves one
// print; nothing carries over to the next.
//
// The settings' codes:
//   port         0: the driver's own destination
//   units        0: printer dots (1/300 inch), 1: 1/100 inch, 2: 1/10 mm
//   size         the box the picture is fitted into (its shape kept), in units
//   location     the box's top left corner from the printable area's, in units
//   orientation  0: portrait page, 1: landscape page (the picture stays upright)
//   black        0: palette black prints as paper white, 1: as black
//   intensity    -100..100: percent darker (towards black) or lighter (towards white)
//   commands     0: begin the page, 1: end it
// Pages are A4 with the printable area half an inch in from every edge.
#include "platform/print/printer.h"
#include "platform/print/printer_library.h"
#include "platform/video/framebuffer.h"

#include <ctime>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qvn {

// What the kit needs to know about the print beyond its calls.
struct PrintRequest {
    std::string title;         // the screen's title: the job's name and part of a file's
    std::time_t when = 0;      // local time of the print
    std::string printerOption; // --printer: replaces the driver's destination when not empty
};

// A screen's palette in the kit's buffer turned into its print form, dark on white
// paper: black is the paper, white and light greys black ink, every other colour a
// dark shade of itself. False when the buffer is not in the kit's form.
bool toPaperPalette(std::span<uint8_t> palette);

class PrinterKit {
public:
    static constexpr int CommandBeginPage = 0;
    static constexpr int CommandEndPage = 1;

    PrinterKit(const Framebuffer& screen, PrintRequest request);
    ~PrinterKit();

    // Reads the driver library file into the header; the file must be of the type asked for.
    int gxOpenLib(int libraryType, const std::string& fileName, PrinterLibrary& header);
    // Takes the named driver from the library into the driver area.
    int prLibDriver(const PrinterLibrary& header, const std::string& driverName, PrinterDriver& driver);
    int prSetDriver(const PrinterDriver& driver);
    int prSetPort(int port);
    // Asks the destination now: a CUPS destination that exists, accepts jobs and
    // is not stopped, or a folder that exists (or can be made) and can be written.
    int prPrinterReady();
    int prSetUnits(int unitCode);
    int prSetSize(int width, int height);
    int prSetLocation(int x, int y);
    int prSetOrientation(int orientation);
    int prSetBlack(int black);
    int prSetIntensity(int intensity);
    // The palette the screen's indexes print through, in the picture kit's buffer form.
    int prSetPalette(int paletteType, std::span<const uint8_t> palette);
    int prSendCommand(int command);
    // Prints the screen rectangle from (x1, y1) to (x2, y2) of display page `page`
    // as the page's picture and hands the page to the destination.
    int prDisplayPrint(int x1, int y1, int x2, int y2, int page);
    // Where the page went, once prDisplayPrint handed it over.
    PrintDelivery delivered() const;

private:
    const Framebuffer& screen_;
    PrintRequest request_;
    std::unique_ptr<Printer> printer_;
    double pointsPerUnit_ = 0;
    int width_ = 0, height_ = 0;
    int x_ = 0, y_ = 0;
    bool landscape_ = false;
    bool blackPrintsBlack_ = true;
    int intensity_ = 0;
    std::vector<Rgb> palette_;
    bool pageBegun_ = false;
};

} // namespace qvn
