#pragma once
// The picture kit: shows PCX files on the graphics screen. Every call returns
// 0 or a negative kit error code; the shell prints the codes as they are.
//
// Texts on the screen are kept in its text layer: those the kit writes, and
// those a picture holds as pixels in the station's faces (found when it is shown).
//
// Palettes travel in the kit's palette buffer (palette_buffer.h). The display has 16 entries. An 8-bit picture that uses at most 16 colours
// brings exactly those (in palette order) as a 16-entry palette; one with more
// brings its 256 entries, and loading those leaves the display at the standard
// VGA colours. Either way each pixel of an 8-bit picture is shown in the display
// entry nearest to its colour (least squared RGB distance, lowest index on a tie).
#include "platform/pcx/pcx_image.h"
#include "platform/video/display.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qvn {

// Kit codes of its own, beside the PCX coder's (pcx_image.h).
inline constexpr int GxErrorDisplayType = -10; // not a display type we have
inline constexpr int GxErrorMode = -11;        // unknown mode flag, or graphics before a display type
inline constexpr int PcxErrorBufferSize = -12; // palette buffer too small for the file's palette
inline constexpr int PcxErrorPaletteData = -13; // palette buffer not in the kit's form
inline constexpr int PcxErrorPage = -14;       // the display has only page 0

class PictureKit {
public:
    static constexpr int DisplayVga640x480x16 = 7; // display type code of the kit
    static constexpr int DisplayVga320x200x256 = 8; // known for its palette type only
    static constexpr int PaletteTypeVga = 2;        // red, green, blue bytes per entry, as in the buffer
    static constexpr size_t PaletteBufferSize = 800;
    static constexpr int GraphicsModeFlag = 1;
    static constexpr int TextModeFlag = 0;

    explicit PictureKit(Display& display) : display_(display) {}

    // Hands the kit its work buffer (the kit needs none here; kept for the call order).
    void setWorkBuffer(std::span<uint8_t> buffer) { workBuffer_ = buffer; }
    // Selects the display type; 0 for the one type the station has.
    int gxSetDisplay(int displayType);
    // Mode flag 1: the graphics mode of the selected display type; 0: back to text.
    int gxSetMode(int modeFlag);
    int pcxGetFilePalette(int displayType, const std::string& fileName, std::span<uint8_t> palette);
    int pcxSetDisplayPalette(std::span<const uint8_t> palette);
    // The display's current 16 entries into a palette buffer.
    int gxGetDisplayPalette(std::span<uint8_t> palette) const;
    // The palette type of a display type's palettes; 0 for a type the kit does not know.
    static int gxDisplayPaletteType(int displayType);
    // Shows the file with its top left corner at (x, y), clipped to the screen.
    int pcxFileDisplay(const std::string& fileName, int x, int y, int page);
    // The file pcxFileDisplay was last asked to show, shown or not.
    const std::string& lastFileShown() const { return lastFileShown_; }
    // Counts the pictures drawn, so what was drawn over one knows when it was covered.
    uint64_t picturesShown() const { return picturesShown_; }

    // Text in the 8x16 text face over what is on the graphics screen (CP437 codes), in a palette entry.
    void drawText(int x, int y, std::string_view cp437, uint8_t colour);
    // The same, each glyph pixel a scale x scale block (drawLargeText: not kept in the text layer).
    void drawLargeText(int x, int y, std::string_view cp437, uint8_t colour, int scale);
    // A filled rectangle, clipped to the screen; the texts it covers are gone.
    void fillBox(int x, int y, int width, int height, uint8_t colour);

private:
    // The texts the picture holds as pixels, found once per picture shown.
    const std::vector<ScreenText>& pictureTexts(const Framebuffer& picture);

    struct FoundTexts {
        std::vector<uint8_t> pixels;
        std::vector<ScreenText> texts;
    };

    Display& display_;
    std::string lastFileShown_;
    uint64_t picturesShown_ = 0;
    std::vector<FoundTexts> found_;
    std::span<uint8_t> workBuffer_;
    int displayType_ = -1;
};

// The display entry an 8-bit picture's colour is shown in.
uint8_t nearestPaletteEntry(const Palette& palette, Rgb colour);

} // namespace qvn
