#include "core/show_picture.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <vector>

namespace qvn {

namespace {

constexpr uint32_t StartPictureMs = 3000;
constexpr int GraphicsModeFlag = 1;
constexpr size_t WorkBufferSize = 50000;

// One line in the middle of the text screen, where the picture would be.
void showNoStationFiles(Station& station) {
    constexpr int Row = 12, Columns = 80, Attribute = 0x0F;
    const std::string_view text = NoStationFilesText;
    station.display().setDefaultTextMode();
    station.console().clearScreen();
    station.console().putText(text, Attribute, Row, (Columns - static_cast<int>(text.size())) / 2);
}

void printKitError(Station& station, const char* call, int code) {
    char line[64];
    std::snprintf(line, sizeof line, "%s error: %d\n", call, code);
    station.printText(line);
}

// Steps 4 and 5 of showing a picture: its palette, then its pixels.
void displayFile(Station& station, const std::string& name) {
    PictureKit& kit = station.pictureKit();
    std::vector<uint8_t> palette(PictureKit::PaletteBufferSize);
    int rc = kit.pcxGetFilePalette(PictureKit::DisplayVga640x480x16, name, palette);
    if (rc != 0) {
        printKitError(station, "pcxGetFilePalette", rc);
    } else if ((rc = kit.pcxSetDisplayPalette(palette)) != 0) {
        printKitError(station, "pcxSetDisplayPalette", rc);
    }
    rc = kit.pcxFileDisplay(name, 0, 0, 0);
    if (rc != 0) printKitError(station, "pcxFileDisplay", rc);
}

// The kit's work buffer is allocated once and kept for all later pictures.
// Without memory for it the kit simply gets no buffer and the picture is still tried.
void handOverWorkBuffer(Station& station) {
    if (!station.pictureWorkBuffer().empty()) return;
    try {
        station.pictureWorkBuffer().resize(WorkBufferSize);
        station.pictureKit().setWorkBuffer(station.pictureWorkBuffer());
    } catch (const std::bad_alloc&) {
    }
}

} // namespace

bool stationFilesHere() {
    // A picture that cannot even be looked at (a loop of links) is not there.
    std::error_code error;
    for (const char* picture : {StartPicture, MainMenuPicture, WaitPicture})
        if (std::filesystem::exists(picture, error)) return true;
    return false;
}

void showPicture(Station& station, const std::string& name) {
    if (!stationFilesHere()) return showNoStationFiles(station);
    handOverWorkBuffer(station);
    if (station.pictureKit().gxSetDisplay(PictureKit::DisplayVga640x480x16) != 0) return;
    if (station.pictureKit().gxSetMode(GraphicsModeFlag) != 0) return;
    displayFile(station, name);
}

void showStartPicture(Station& station) {
    handOverWorkBuffer(station);
    if (!stationFilesHere())
        showNoStationFiles(station);
    else if (station.pictureKit().gxSetDisplay(PictureKit::DisplayVga640x480x16) == 0 &&
        station.pictureKit().gxSetMode(GraphicsModeFlag) == 0)
        displayFile(station, StartPicture);
    station.delayMs(StartPictureMs);
    station.display().setDefaultTextMode();
}

} // namespace qvn
