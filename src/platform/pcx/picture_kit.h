#pragma once
// The picture kit: shows PCX files on the graphics screen. Every call returns
// 0 or a negative kit error code; the shell prints the codes as they are.
#include "platform/video/display.h"

#include <cstdint>
#include <span>
#include <string>

namespace qvn {

class PictureKit {
public:
    static constexpr int DisplayVga640x480x16 = 7; // display type code of the kit
    static constexpr size_t PaletteBufferSize = 800;

    explicit PictureKit(Display& display) : display_(display) {}

    // Hands the kit its work buffer (the kit needs none here; kept for the call order).
    void setWorkBuffer(std::span<uint8_t> buffer) { workBuffer_ = buffer; }
    // Selects the display type; 0 for the one type the station has.
    int gxSetDisplay(int displayType);
    // Mode flag 1: the graphics mode of the selected display type; 0: back to text.
    int gxSetMode(int modeFlag);
    int pcxGetFilePalette(int displayType, const std::string& fileName, std::span<uint8_t> palette);
    int pcxSetDisplayPalette(std::span<const uint8_t> palette);
    int pcxFileDisplay(const std::string& fileName, int x, int y, int page);

private:
    Display& display_;
    std::span<uint8_t> workBuffer_;
    int displayType_ = -1;
};

} // namespace qvn
