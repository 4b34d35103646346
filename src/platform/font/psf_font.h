#pragma once
// PC screen fonts (PSF1 and PSF2, optionally gzipped) as Debian's console-setup
// ships them, looked up by CP437 code through the font's Unicode table.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qvn {

class PsfFont {
public:
    // Throws std::runtime_error with the path when the file is missing or not a PSF font.
    static PsfFont load(const std::string& path);
    static PsfFont fromBytes(const std::vector<uint8_t>& bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    // One byte-aligned bit row per scan line (MSB is the leftmost pixel), or an empty span.
    std::span<const uint8_t> glyphForUnicode(char32_t point) const;
    std::span<const uint8_t> glyphForCp437(uint8_t code) const;

    // Where vga16 and vga8 are read from (console-setup's folder unless told
    // otherwise); takes effect only before either is first used.
    static void useConsoleFontDirectory(const std::string& dir);
    // The console-setup fonts: the 8x16 text-mode face and the 8x8 chart face.
    static const PsfFont& vga16();
    static const PsfFont& vga8();

private:
    int width_ = 8;
    int height_ = 16;
    int bytesPerRow_ = 1;
    int glyphCount_ = 0;
    std::vector<uint8_t> glyphs_;
    std::map<char32_t, int> unicode_;
};

} // namespace qvn
