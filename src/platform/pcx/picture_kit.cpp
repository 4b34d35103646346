#include "platform/pcx/picture_kit.h"

namespace qvn {

// Placeholder until the PCX reader lands: every picture call reports "file not found".
constexpr int KitFileNotFound = -2;

int PictureKit::gxSetDisplay(int displayType) {
    displayType_ = displayType;
    return displayType == DisplayVga640x480x16 ? 0 : -1;
}
int PictureKit::gxSetMode(int modeFlag) {
    if (modeFlag == 1) display_.setGraphicsMode();
    else display_.setDefaultTextMode();
    return 0;
}
int PictureKit::pcxGetFilePalette(int, const std::string&, std::span<uint8_t>) { return KitFileNotFound; }
int PictureKit::pcxSetDisplayPalette(std::span<const uint8_t>) { return 0; }
int PictureKit::pcxFileDisplay(const std::string&, int, int, int) { return KitFileNotFound; }

} // namespace qvn
