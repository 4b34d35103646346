/*
 * Turns a PSF1 or PSF2 file, gzipped or plain, into one block of glyph bitmaps and a map from
 * Unicode point to glyph number. Parsing first settles the glyph size and count from the header,
 * then copies the bitmaps, then reads the Unicode table behind them or assumes CP437 order when
 * there is none. Lookups return views into the font's own bitmap block, so they last only as long
 * as the font. The two shared fonts are loaded at first use from a directory that must be chosen
 * before that.
 */
#include "platform/font/psf_font.h"

#include "platform/font/cp437.h"

#include <zlib.h>

#include <stdexcept>

namespace qvn {

namespace {

constexpr const char* DefaultFontDir = "/usr/share/consolefonts";

std::string& consoleFontDirectory() {
    static std::string dir = DefaultFontDir;
    return dir;
}

std::vector<uint8_t> readMaybeGzipped(const std::string& path) {
    // zlib passes a file that is not gzipped through unchanged, so one path serves both.
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) throw std::runtime_error("cannot open font " + path);
    std::vector<uint8_t> out;
    uint8_t buf[16384];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
    gzclose(f);
    // The loop ends on 0 at the end of the data and on a negative value for an error. The check
    // follows gzclose so that the handle is released before the throw.
    if (n < 0) throw std::runtime_error("cannot read font " + path);
    return out;
}

uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    // The caller must make sure that four bytes exist at this offset. The top byte is widened to
    // unsigned first, since from 0x80 up it would shift into the sign bit of an int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

std::string fontPath(const char* file) { return consoleFontDirectory() + "/" + file; }

} // namespace

PsfFont PsfFont::load(const std::string& path) {
    try {
        return fromBytes(readMaybeGzipped(path));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string(e.what()) + " (" + path + ")");
    }
}

PsfFont PsfFont::fromBytes(const std::vector<uint8_t>& b) {
    PsfFont font;
    size_t tableAt = 0;
    bool hasTable = false;
    bool psf2 = false;
    // PSF1 has a 4-byte header: magic, mode and height, with the width fixed at 8. Mode bit 0
    // doubles the glyphs to 512, and either of the next two bits announces a Unicode table.
    if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
        font.width_ = 8;
        font.height_ = b[3];
        font.bytesPerRow_ = 1;
        font.glyphCount_ = (b[2] & 0x01) ? 512 : 256;
        hasTable = (b[2] & 0x06) != 0;
        // A 512-glyph font 16 rows high has 8192 bitmap bytes, so its table starts at byte 8196.
        size_t size = static_cast<size_t>(font.glyphCount_) * font.height_;
        if (b.size() < 4 + size) throw std::runtime_error("truncated PSF1 font");
        font.glyphs_.assign(b.begin() + 4, b.begin() + 4 + size);
        tableAt = 4 + size;
    } else if (b.size() >= 32 && le32(b, 0) == 0x864AB572u) {
        psf2 = true;
        uint32_t headerSize = le32(b, 8), flags = le32(b, 12), count = le32(b, 16), charSize = le32(b, 20);
        font.height_ = static_cast<int>(le32(b, 24));
        font.width_ = static_cast<int>(le32(b, 28));
        // Rows are padded to whole bytes: a width of 8 takes 1 byte, a width of 9 takes 2.
        font.bytesPerRow_ = (font.width_ + 7) / 8;
        font.glyphCount_ = static_cast<int>(count);
        // The lookups work out a glyph's size from row bytes and height, so the size in the header
        // must agree with that product. The count is widened before multiplying to keep the total
        // from wrapping at 32 bits.
        if (charSize != static_cast<uint32_t>(font.bytesPerRow_ * font.height_) ||
            b.size() < headerSize + static_cast<size_t>(count) * charSize)
            throw std::runtime_error("malformed PSF2 font");
        font.glyphs_.assign(b.begin() + headerSize, b.begin() + headerSize + static_cast<size_t>(count) * charSize);
        hasTable = flags & 1;
        tableAt = headerSize + static_cast<size_t>(count) * charSize;
    } else {
        throw std::runtime_error("not a PSF font");
    }

    if (hasTable) {
        int glyph = 0;
        size_t i = tableAt;
        bool inSequence = false;
        // The table holds one entry per glyph in glyph order, each closed by a terminator. If the
        // bytes run out early, the remaining glyphs simply get no mapping.
        while (glyph < font.glyphCount_ && i < b.size()) {
            if (!psf2) {
                if (i + 1 >= b.size()) break;
                uint16_t v = static_cast<uint16_t>(b[i] | (b[i + 1] << 8));
                i += 2;
                if (v == 0xFFFF) {
                    ++glyph;
                    inSequence = false;
                } else if (v == 0xFFFE) {
                    // From here to the end of the entry come sequences of several code points for
                    // one glyph. They are skipped, because the map is keyed by single points.
                    inSequence = true;
                } else if (!inSequence) {
                    // emplace keeps the first mapping, so a point listed for several glyphs stays
                    // with the lowest glyph number.
                    font.unicode_.emplace(v, glyph);
                }
            } else {
                uint8_t c = b[i];
                // PSF2 writes its table in UTF-8, where the bytes 0xFF and 0xFE never occur, which
                // leaves them free as terminator and sequence mark.
                if (c == 0xFF) {
                    ++glyph;
                    inSequence = false;
                    ++i;
                } else if (c == 0xFE) {
                    inSequence = true;
                    ++i;
                } else {
                    char32_t cp;
                    int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
                    // The mask keeps the payload bits of the lead byte. For E2 94 80 the length is
                    // 3, the mask 0x0F leaves 2, and the two following bytes make it U+2500.
                    cp = len == 1 ? c : c & (0xFF >> (len + 1));
                    for (int k = 1; k < len && i + k < b.size(); ++k) cp = (cp << 6) | (b[i + k] & 0x3F);
                    i += len;
                    if (!inSequence) font.unicode_.emplace(cp, glyph);
                }
            }
        }
    } else {
        // Without a table the first 256 glyphs are taken to be in CP437 order; glyphs beyond them
        // cannot be looked up.
        for (int g = 0; g < 256 && g < font.glyphCount_; ++g) font.unicode_.emplace(cp437ToUnicode(g), g);
    }
    return font;
}

std::span<const uint8_t> PsfFont::glyphForUnicode(char32_t point) const {
    auto it = unicode_.find(point);
    if (it == unicode_.end()) return {};
    size_t size = static_cast<size_t>(bytesPerRow_) * height_;
    // Glyphs lie back to back: at 16 bytes each, glyph 65 starts at byte 1040.
    return std::span<const uint8_t>(glyphs_).subspan(static_cast<size_t>(it->second) * size, size);
}

std::span<const uint8_t> PsfFont::glyphForCp437(uint8_t code) const {
    auto g = glyphForUnicode(cp437ToUnicode(code));
    // A missing character falls back to the replacement character and then to a question mark. The
    // result is still empty when the font has neither, so callers must cope with that.
    if (g.empty()) g = glyphForUnicode(0xFFFD);
    if (g.empty()) g = glyphForUnicode(U'?');
    return g;
}

void PsfFont::useConsoleFontDirectory(const std::string& dir) {
    // An empty name keeps the directory already set.
    if (!dir.empty()) consoleFontDirectory() = dir;
}

const PsfFont& PsfFont::vga16() {
    // Loaded once, on the first call. If loading throws, the static stays uninitialised and the
    // next call tries again.
    static const PsfFont font = load(fontPath("Uni2-VGA16.psf.gz"));
    return font;
}

const PsfFont& PsfFont::vga8() {
    static const PsfFont font = load(fontPath("Uni2-VGA8.psf.gz"));
    return font;
}

} // namespace qvn
