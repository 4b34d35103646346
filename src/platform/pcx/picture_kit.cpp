/*
 * Puts PCX files on a 16-entry display and keeps the screen's text layer in step with the pixels
 * drawn. The display type has to be selected before graphics mode is accepted, and a file's
 * palette has to be loaded before the file is shown, because an 8-bit picture is matched against
 * the entries in force at that moment. Showing a file decodes it, draws it on the screen and on a
 * scratch framebuffer, and searches the scratch copy for texts to add to the layer. A file that
 * cannot be read returns its code before the screen is touched.
 */
#include "platform/pcx/picture_kit.h"

#include "platform/pcx/palette_buffer.h"
#include "platform/pcx/pcx_reader.h"
#include "platform/pcx/picture_text_finder.h"
#include "platform/video/screen_text.h"

#include <algorithm>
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
        // Stops at the seventeenth distinct colour, which is enough to show that they do not fit.
        // Equal colours count once: if indexes 3 and 9 are both black, they give one entry.
        for (size_t i = 0; i < colours.size() && distinct.size() <= 16; ++i)
            if (used[i] && std::find(distinct.begin(), distinct.end(), colours[i]) == distinct.end())
                distinct.push_back(colours[i]);
        if (distinct.size() <= 16) colours = std::move(distinct);
    }
    // Short palettes (monochrome, or an 8-bit file's few colours) fill the first entries; the rest stay black.
    colours.resize(colours.size() <= 16 ? 16 : 256);
    return colours;
}

} // namespace

uint8_t nearestPaletteEntry(const Palette& palette, Rgb colour) {
    uint8_t best = 0;
    // Negative means that no entry has been measured yet, so entry 0 is taken whatever its
    // distance.
    int bestDistance = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
        // Widened to int because the differences can be negative. For byte channels the largest
        // sum of squares is 3 * 255 * 255 = 195075.
        const int dr = int(palette[i].r) - colour.r, dg = int(palette[i].g) - colour.g, db = int(palette[i].b) - colour.b;
        const int distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = static_cast<uint8_t>(i);
            bestDistance = distance;
        }
    }
    return best;
}

// Only records the type; the display itself changes in gxSetMode. A refused type leaves an earlier
// selection in force.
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
    // displayType_ starts at -1, so graphics mode is refused until gxSetDisplay has succeeded.
    // Text mode above needs no display type.
    if (modeFlag != GraphicsModeFlag || displayType_ != DisplayVga640x480x16) return GxErrorMode;
    display_.setGraphicsMode();
    return 0;
}

int PictureKit::pcxGetFilePalette(int displayType, const std::string& fileName, std::span<uint8_t> palette) {
    if (displayType != DisplayVga640x480x16) return GxErrorDisplayType;
    PcxImage image;
    if (int rc = readPcxFile(fileName, image); rc != PcxOk) return rc;
    if (!writePaletteBuffer(displayColours(image), palette)) return PcxErrorBufferSize;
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
    // Set ahead of the checks, so that a call that fails still leaves its file name here.
    lastFileShown_ = fileName;
    if (page != 0) return PcxErrorPage;
    PcxImage image;
    if (int rc = readPcxFile(fileName, image); rc != PcxOk) return rc;
    Framebuffer& screen = display_.graphics;
    // A table from file palette index to display entry: the nearest-colour search runs once per
    // palette entry, not once per pixel. Pictures of other depths keep their indexes, so their
    // colours are right only once their own palette is loaded.
    std::vector<uint8_t> shownAs(image.palette.size());
    for (size_t i = 0; i < shownAs.size(); ++i)
        shownAs[i] = image.bitsPerPixel == 8 ? nearestPaletteEntry(screen.palette, image.palette[i]) : static_cast<uint8_t>(i);
    Framebuffer picture; // the picture alone, for the texts it holds
    picture.clear();
    for (int row = 0; row < image.height; ++row)
        for (int col = 0; col < image.width; ++col) {
            const uint8_t colour = shownAs[image.pixel(col, row)];
            screen.setPixel(x + col, y + row, colour);
            picture.setPixel(col, row, colour);
        }
    ++picturesShown_;
    // The old texts must go before the new ones are added, or this call would remove the new ones
    // too.
    screen.texts.removeWithin(x, y, image.width, image.height);
    // Each text is a copy: the kept list stays relative to the picture's corner, so showing the
    // picture again elsewhere does not add up offsets.
    for (ScreenText text : pictureTexts(picture)) {
        text.x += x;
        text.y += y;
        // A text that is partly off the screen is left out whole, though its visible pixels are
        // drawn. Ten 8-pixel cells starting at x = 600 end at 680, past a width of 640.
        if (text.x >= 0 && text.y >= 0 && text.x + text.width() <= Framebuffer::Width &&
            text.y + text.height() <= Framebuffer::Height)
            screen.texts.add(std::move(text));
    }
    return 0;
}

// The reference points into found_ and holds only until the next call, which may erase or move the
// entries.
const std::vector<ScreenText>& PictureKit::pictureTexts(const Framebuffer& picture) {
    // The same few pictures come again and again (the wait picture between steps): their texts are kept.
    for (const FoundTexts& found : found_)
        if (found.pixels == picture.pixels()) return found.texts;
    constexpr size_t PicturesKept = 4;
    // The entry added first goes; a hit does not move an entry back in the order.
    if (found_.size() >= PicturesKept) found_.erase(found_.begin());
    found_.push_back({picture.pixels(), findPictureTexts(picture)});
    return found_.back().texts;
}

void PictureKit::drawText(int x, int y, std::string_view cp437, uint8_t colour) {
    drawScreenText(display_.graphics, TextFace::Text8x16, x, y, cp437, colour);
}

void PictureKit::drawLargeText(int x, int y, std::string_view cp437, uint8_t colour, int scale) {
    // The qualifier is needed: inside the class the plain name finds this member, not the free
    // function.
    qvn::drawLargeText(display_.graphics, x, y, cp437, colour, scale);
}

void PictureKit::fillBox(int x, int y, int width, int height, uint8_t colour) {
    Framebuffer& screen = display_.graphics;
    for (int row = y; row < y + height; ++row)
        for (int col = x; col < x + width; ++col) screen.setPixel(col, row, colour);
    screen.texts.removeWithin(x, y, width, height);
}

} // namespace qvn
