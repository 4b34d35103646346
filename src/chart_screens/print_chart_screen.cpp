#include "chart_screens/print_chart_screen.h"

#include "core/notice_in_passing.h"
#include "core/show_until_key.h"
#include "platform/print/print_codes.h"
#include "platform/print/printer_kit.h"

#include <array>
#include <cstdio>
#include <functional>
#include <vector>

namespace qvn {

namespace {

constexpr int PrinterPort = 0;
// A landscape A4 page filled, in hundredths of an inch: the printable area's width and
// nearly its height (726), 1.08 points a screen pixel, the 4:3 picture (960 wide) centred.
constexpr int UnitCode = 1;
constexpr int PrintWidth = 1069;
constexpr int PrintHeight = 720;
constexpr int LocationX = 54;
constexpr int LocationY = 3;
constexpr int Orientation = 1;
constexpr int BlackSetting = 1;
constexpr int Intensity = 0;
constexpr int PaletteDisplayType = PictureKit::DisplayVga320x200x256;
constexpr int ScreenLeft = 0, ScreenTop = 0, ScreenRight = 639, ScreenBottom = 479;
constexpr int DisplayPage = 0;
constexpr const char* ErrorFormat = "Error: %s %d\n";
constexpr std::string_view UntitledScreen = "Chart";

struct PrintStep {
    const char* call;
    std::function<int()> run;
};

// Where the print was sent: the --printer option, else the driver library's line.
std::string destinationOf(const Station& station) {
    return station.settings().printer.empty() ? std::string(PrinterLibraryFile) : station.settings().printer;
}

} // namespace

void printChartScreen(Station& station, std::string_view screenTitle) {
    PrinterKit kit(station.display().graphics, {std::string(screenTitle.empty() ? UntitledScreen : screenTitle),
                                              station.wallTime(), station.settings().printer});
    PrinterLibrary header;
    PrinterDriver driver;
    std::vector<uint8_t> palette(PictureKit::PaletteBufferSize);
    PictureKit& gx = station.pictureKit();

    const std::array<PrintStep, 16> steps = {{
        {"gxOpenLib", [&] { return kit.gxOpenLib(PrinterLibraryType, PrinterLibraryFile, header); }},
        {"prLibDriver", [&] { return kit.prLibDriver(header, PrinterDriverName, driver); }},
        {"prSetDriver", [&] { return kit.prSetDriver(driver); }},
        {"prSetPort", [&] { return kit.prSetPort(PrinterPort); }},
        {"prPrinterReady", [&] { return kit.prPrinterReady(); }},
        {"prSetUnits", [&] { return kit.prSetUnits(UnitCode); }},
        {"prSetSize", [&] { return kit.prSetSize(PrintWidth, PrintHeight); }},
        {"prSetLocation", [&] { return kit.prSetLocation(LocationX, LocationY); }},
        {"prSetOrientation", [&] { return kit.prSetOrientation(Orientation); }},
        {"prSetBlack", [&] { return kit.prSetBlack(BlackSetting); }},
        {"prSetIntensity", [&] { return kit.prSetIntensity(Intensity); }},
        {"gxGetDisplayPalette", [&] { return gx.gxGetDisplayPalette(palette); }},
        // The screen's colours in their print form: the chart dark on white paper.
        {"prSetPalette", [&] {
             return toPaperPalette(palette)
                        ? kit.prSetPalette(PictureKit::gxDisplayPaletteType(PaletteDisplayType), palette)
                        : PrErrorPalette;
         }},
        {"prSendCommand", [&] { return kit.prSendCommand(PrinterKit::CommandBeginPage); }},
        {"prDisplayPrint", [&] { return kit.prDisplayPrint(ScreenLeft, ScreenTop, ScreenRight, ScreenBottom, DisplayPage); }},
        {"prSendCommand", [&] { return kit.prSendCommand(PrinterKit::CommandEndPage); }},
    }};

    for (const PrintStep& step : steps) {
        const int code = step.run();
        if (code == 0) continue;
        gx.gxSetMode(PictureKit::TextModeFlag);
        char line[64];
        std::snprintf(line, sizeof line, ErrorFormat, step.call, code);
        // The next screen would cover the line at once: the operator would take the chart for printed.
        station.events().record("print", {{"screen", screenTitle}, {"destination", destinationOf(station)}, {"result", line}});
        showUntilKey(station, line);
        return;
    }
    const PrintDelivery delivered = kit.delivered();
    nlohmann::json event{{"screen", screenTitle}, {"result", "printed"}};
    if (delivered.queue.empty()) event["destination"] = delivered.file;
    else event.update({{"destination", delivered.queue}, {"job", delivered.job}});
    station.events().record("print", event);
    // On the screen still on show, before the next one covers it.
    showInPassing(station, delivered.queue.empty() ? "Written to " + delivered.file
                                                   : "Printed to queue " + delivered.queue + " (job " +
                                                         std::to_string(delivered.job) + ")");
}

} // namespace qvn
