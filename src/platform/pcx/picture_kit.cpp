#include "platform/pcx/picture_kit.h"

#include "platform/files/file_replacement.h"
#include "platform/pcx/palette_buffer.h"
#include "platform/pcx/pcx_reader.h"
#include "platform/video/screen_text.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace qvn {

namespace {

// The palette a picture brings to the display: 16 entries for 16-colour files; for
// an 8-bit file the colours it really uses when they fit in 16 entries (tools such as
// ImageMagick write 16-colour pictures that way), else its whole 256-entry palette.
std::vector<Rgb> displayColours(const PcxImage& image) {
    std::vector<Rgb> colours = image.palette;
    if (image.bitsPerPixel == 8) {
        std::vector<bool> used(colours.size(), false);
        for (uint8_t index : image.pixels) used[index] = true;
        std::vector<Rgb> distinct;
        for (size_t i = 0; i < colours.size() && distinct.size() <= 16; ++i)
            if (used[i] && std::find(distinct.begin(), distinct.end(), colours[i]) == distinct.end())
                distinct.push_back(colours[i]);
        if (distinct.size() <= 16) colours = std::move(distinct);
    }
    // Short palettes (monochrome, or an 8-bit file's few colours) fill the first entries; the rest stay black.
    colours.resize(colours.size() <= 16 ? 16 : 256);
    return colours;
}

// The image's pixels, each in the display entry it is shown in (an empty shownAs: the
// entry of its own index, as in a picture of 16 colours or fewer), with its top left
// corner at (x, y) of the framebuffer, clipped to it.
void drawImage(Framebuffer& framebuffer, const PcxImage& image, std::span<const uint8_t> shownAs, int x, int y) {
    const int left = std::max(0, -x), right = std::min(image.width, Framebuffer::Width - x);
    const int top = std::max(0, -y), bottom = std::min(image.height, Framebuffer::Height - y);
    for (int row = top; row < bottom; ++row) {
        const uint8_t* from = image.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(image.width);
        uint8_t* to = framebuffer.pixels().data() + static_cast<size_t>(y + row) * Framebuffer::Width;
        if (shownAs.empty()) {
            if (left < right) std::memcpy(to + (x + left), from + left, static_cast<size_t>(right - left));
        } else {
            for (int col = left; col < right; ++col) to[x + col] = shownAs[from[col]] & 0x0F;
        }
    }
}

} // namespace

uint8_t nearestPaletteEntry(const Palette& palette, Rgb colour) {
    uint8_t best = 0;
    int bestDistance = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
        const int dr = int(palette[i].r) - colour.r, dg = int(palette[i].g) - colour.g, db = int(palette[i].b) - colour.b;
        const int distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = static_cast<uint8_t>(i);
            bestDistance = distance;
        }
    }
    return best;
}

int PictureKit::gxSetDisplay(int displayType) {
    if (displayType != DisplayVga640x480x16) return GxErrorDisplayType;
    displayType_ = displayType;
    return 0;
}

int PictureKit::gxSetMode(int modeFlag) {
    if (modeFlag == TextModeFlag) {
        display_.setDefaultTextMode();
        return 0;
    }
    if (modeFlag != GraphicsModeFlag || displayType_ != DisplayVga640x480x16) return GxErrorMode;
    display_.setGraphicsMode();
    return 0;
}

int PictureKit::pcxGetFilePalette(int displayType, const std::string& fileName, std::span<uint8_t> palette) {
    if (displayType != DisplayVga640x480x16) return GxErrorDisplayType;
    const PcxImage* image = nullptr;
    if (int rc = decodedFile(fileName, image); rc != PcxOk) return rc;
    if (!writePaletteBuffer(displayColours(*image), palette)) return PcxErrorBufferSize;
    return 0;
}

int PictureKit::pcxSetDisplayPalette(std::span<const uint8_t> palette) {
    const std::optional<std::vector<Rgb>> colours = readPaletteBuffer(palette);
    if (!colours) return PcxErrorPaletteData;
    if (colours->size() == 256) {
        // Sixteen entries cannot hold it: the pixels find their nearest standard colour instead.
        display_.graphics.palette = defaultVgaPalette();
        return 0;
    }
    std::copy(colours->begin(), colours->end(), display_.graphics.palette.begin());
    return 0;
}

int PictureKit::gxGetDisplayPalette(std::span<uint8_t> palette) const {
    return writePaletteBuffer(display_.graphics.palette, palette) ? 0 : PcxErrorBufferSize;
}

int PictureKit::gxDisplayPaletteType(int displayType) {
    return displayType == DisplayVga640x480x16 || displayType == DisplayVga320x200x256 ? PaletteTypeVga : 0;
}

int PictureKit::pcxFileDisplay(const std::string& fileName, int x, int y, int page) {
    lastFileShown_ = fileName;
    if (page != 0) return PcxErrorPage;
    const PcxImage* decoded = nullptr;
    if (int rc = decodedFile(fileName, decoded); rc != PcxOk) return rc;
    const PcxImage& image = *decoded;
    Framebuffer& screen = display_.graphics;
    std::vector<uint8_t> shownAs; // only an 8-bit picture's entries are not the display's own
    if (image.bitsPerPixel == 8)
        for (const Rgb& colour : image.palette) shownAs.push_back(nearestPaletteEntry(screen.palette, colour));
    drawImage(screen, image, shownAs, x, y);
    Framebuffer picture; // the picture alone, for the texts it holds
    drawImage(picture, image, shownAs, 0, 0);
    ++picturesShown_;
    screen.texts.removeWithin(x, y, image.width, image.height);
    for (ScreenText text : pictureTexts_.textsOf(fileName, picture)) {
        text.x += x;
        text.y += y;
        if (text.x >= 0 && text.y >= 0 && text.x + text.width() <= Framebuffer::Width &&
            text.y + text.height() <= Framebuffer::Height)
            screen.texts.add(std::move(text));
    }
    return 0;
}

int PictureKit::decodedFile(const std::string& fileName, const PcxImage*& image) {
    std::string bytes;
    if (readFileBytes(fileName, bytes) != ReplaceStep::Done) return PcxErrorFileOpen;
    if (bytes != lastDecoded_.bytes || lastDecoded_.bytes.empty()) {
        lastDecoded_ = {};
        PcxImage decoded;
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        if (int rc = decodePcx({data, bytes.size()}, decoded); rc != PcxOk) return rc;
        lastDecoded_ = {std::move(bytes), std::move(decoded)};
    }
    image = &lastDecoded_.image;
    return PcxOk;
}

void PictureKit::drawText(int x, int y, std::string_view cp437, uint8_t colour) {
    drawScreenText(display_.graphics, TextFace::Text8x16, x, y, cp437, colour);
}

void PictureKit::drawLargeText(int x, int y, std::string_view cp437, uint8_t colour, int scale) {
    qvn::drawLargeText(display_.graphics, x, y, cp437, colour, scale);
}

void PictureKit::fillBox(int x, int y, int width, int height, uint8_t colour) {
    Framebuffer& screen = display_.graphics;
    for (int row = y; row < y + height; ++row)
        for (int col = x; col < x + width; ++col) screen.setPixel(col, row, colour);
    screen.texts.removeWithin(x, y, width, height);
}

} // namespace qvn
