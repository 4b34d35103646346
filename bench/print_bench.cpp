// Key P to the job handed over: printChartScreen on a drawn chart screen, once
// into a folder of PDF files and once to a throwaway CUPS server's queue (the
// goal: under 100 ms each).
#include "chart_screens/print_chart_screen.h"
#include "platform/frontend/headless/headless_frontend.h"
#include "platform/print/printer_library.h"
#include "core/station.h"
#include "support/cups_test_server.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;
using namespace qvn;

// Builds a station that needs no screen, sound or real time and paints a picture straight into its
// framebuffer. The graphics mode must be set here, since printTo takes leaving it as the sign of a
// failed print.
std::unique_ptr<Station> chartStation() {
    Station::Services services;
    services.clock = makeClock("virtual");
    services.frontend = makeHeadlessFrontend();
    services.speaker = makeSilentSpeaker();
    services.wallTimeAtStart = 0;
    auto station = std::make_unique<Station>(StationSettings{}, std::move(services));
    station->pictureKit().gxSetDisplay(PictureKit::DisplayVga640x480x16);
    station->pictureKit().gxSetMode(PictureKit::GraphicsModeFlag);
    Framebuffer& fb = station->display().graphics;
    for (int x = 0; x < Framebuffer::Width; ++x)
        for (int y = 0; y < Framebuffer::Height; ++y) fb.setPixel(x, y, uint8_t(y % 60 == 0 || x % 80 == 0 ? 15 : 0));
    // A scattered curve between y = 195 and 284: x = 10 gives 370 % 90 = 10, so y = 205. Its
    // colours run from 1 to 14 and so stay apart from the grid's 15 and the background's 0.
    for (int x = 0; x < Framebuffer::Width; ++x) fb.setPixel(x, 240 + (x * 37) % 90 - 45, uint8_t(1 + x % 14));
    return station;
}

// Runs the benchmark in a fresh station directory holding a library with one driver line.
void printTo(benchmark::State& state, const std::string& destination) {
    const fs::path dir = fs::temp_directory_path() / "qvn-bench-print";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path previous = fs::current_path();
    // The library file and the folder destination are relative names, so the directory changes
    // before either is used.
    fs::current_path(dir);
    std::ofstream(PrinterLibraryFile) << "gxPrint library 1\ndriver " << PrinterDriverName << " " << destination << "\n";
    auto station = chartStation();
    for (auto _ : state) {
        printChartScreen(*station, "Frequency response");
        // The loop has to be left after SkipWithError, which does not end it by itself.
        if (!station->display().inGraphics()) {
            state.SkipWithError("the print failed");
            break;
        }
    }
    // Back to the old directory first, so the process does not stand in the folder being removed.
    fs::current_path(previous);
    fs::remove_all(dir);
}

void PrintKeyToPdfInFolder(benchmark::State& state) { printTo(state, "folder:prints"); }
BENCHMARK(PrintKeyToPdfInFolder)->Unit(benchmark::kMillisecond);

void PrintKeyToCupsJobHandedOver(benchmark::State& state) {
    if (!test::CupsTestServer::installed()) {
        state.SkipWithError("cupsd is not installed");
        return;
    }
    // The server is a local that lives until printTo has returned, so the queue is there for each
    // print.
    test::CupsTestServer server;
    if (!server.running() || !server.addPdfQueue("Bench")) {
        state.SkipWithError(("no CUPS server: " + server.error()).c_str());
        return;
    }
    printTo(state, "cups:Bench");
}
BENCHMARK(PrintKeyToCupsJobHandedOver)->Unit(benchmark::kMillisecond);

} // namespace
