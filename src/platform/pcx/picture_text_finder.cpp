#include "platform/pcx/picture_text_finder.h"

#include "platform/font/psf_font.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace qvn {

namespace {

constexpr int GlyphWidth = 8;

// Letters, digits and signs, the accented letters and the Greek and mathematical signs;
// the block and frame characters (and the small square) are left out, they are the pictures' own shapes.
bool recognisable(int code) {
    return (code > 0x20 && code < 0x7F) || (code >= 0x80 && code < 0xB0) || (code >= 0xE0 && code < 0xFE);
}

// A glyph of one or two bit rows ('-', '_', '.', '=') is as likely a piece of a line or a
// dot of a chart: it counts only beside other glyphs.
constexpr int WeakGlyphRows = 2;

// One face's glyphs by their bit rows: eight rows to a 64-bit word.
struct Face {
    int height = 0;
    std::unordered_map<uint64_t, std::vector<std::pair<uint64_t, uint8_t>>> byTopRows; // bottom rows, code
    std::array<bool, 256> weak{};
};

uint64_t rowsWord(const uint8_t* rows) {
    uint64_t word = 0;
    for (int i = 0; i < 8; ++i) word |= uint64_t{rows[i]} << (8 * i);
    return word;
}

Face makeFace(const PsfFont& font) {
    Face face;
    face.height = font.height();
    for (int code = 0; code < 256; ++code) {
        if (!recognisable(code)) continue;
        const auto glyph = font.glyphForCp437(static_cast<uint8_t>(code));
        if (glyph.size() != static_cast<size_t>(face.height)) continue;
        const uint64_t top = rowsWord(glyph.data());
        const uint64_t bottom = face.height > 8 ? rowsWord(glyph.data() + 8) : 0;
        if (top == 0 && bottom == 0) continue;
        face.weak[code] = std::count_if(glyph.begin(), glyph.end(), [](uint8_t row) { return row != 0; }) <= WeakGlyphRows;
        auto& candidates = face.byTopRows[top];
        const bool known = std::any_of(candidates.begin(), candidates.end(), [&](auto& c) { return c.first == bottom; });
        if (!known) candidates.emplace_back(bottom, static_cast<uint8_t>(code)); // the first code of a shape wins
    }
    return face;
}

const std::array<Face, 2>& faces() {
    static const std::array<Face, 2> both = {makeFace(PsfFont::vga16()), makeFace(PsfFont::vga8())};
    return both;
}

struct Glyph {
    int x, y, height;
    uint8_t code, colour;
    int setBits;
    bool weak;
};

// For one colour: bit x of masks[y * Width + x]'s byte is pixel (x + i, y) == colour, MSB first.
std::vector<uint8_t> colourMasks(const Framebuffer& screen, uint8_t colour) {
    std::vector<uint8_t> masks(static_cast<size_t>(Framebuffer::Width) * Framebuffer::Height, 0);
    for (int y = 0; y < Framebuffer::Height; ++y) {
        unsigned window = 0;
        for (int x = Framebuffer::Width + GlyphWidth - 2; x >= 0; --x) {
            const bool on = x < Framebuffer::Width && screen.pixel(x, y) == colour;
            window = (window >> 1) | (on ? 0x80u : 0u);
            if (x < Framebuffer::Width) masks[static_cast<size_t>(y) * Framebuffer::Width + x] = static_cast<uint8_t>(window);
        }
    }
    return masks;
}

uint64_t maskWord(const std::vector<uint8_t>& masks, int x, int y) {
    uint64_t word = 0;
    for (int i = 0; i < 8; ++i) word |= uint64_t{masks[static_cast<size_t>(y + i) * Framebuffer::Width + x]} << (8 * i);
    return word;
}

void findGlyphs(const Framebuffer& screen, uint8_t colour, std::vector<Glyph>& found) {
    const std::vector<uint8_t> masks = colourMasks(screen, colour);
    for (const Face& face : faces()) {
        for (int y = 0; y + face.height <= Framebuffer::Height; ++y) {
            for (int x = 0; x + GlyphWidth <= Framebuffer::Width; ++x) {
                const uint64_t top = maskWord(masks, x, y);
                const uint64_t bottom = face.height > 8 ? maskWord(masks, x, y + 8) : 0;
                if (top == 0 && bottom == 0) continue; // nothing of this colour here: the usual case
                const auto candidates = face.byTopRows.find(top);
                if (candidates == face.byTopRows.end()) continue;
                for (const auto& [rows, code] : candidates->second) {
                    if (rows != bottom) continue;
                    int bits = 0;
                    for (int i = 0; i < face.height; ++i)
                        bits += std::popcount(masks[static_cast<size_t>(y + i) * Framebuffer::Width + x]);
                    found.push_back({x, y, face.height, code, colour, bits, face.weak[code]});
                }
            }
        }
    }
}

bool overlap(const Glyph& a, const Glyph& b) {
    return a.x < b.x + GlyphWidth && b.x < a.x + GlyphWidth && a.y < b.y + b.height && b.y < a.y + a.height;
}

int64_t place(int height, int colour, int y, int x) {
    return ((int64_t{height} * 16 + colour) * Framebuffer::Height + y) * Framebuffer::Width + x;
}

// Where two readings of the same pixels overlap, the one that sits in a line of glyphs of its own
// face wins (a '+' of the chart face is also a '+' of the text face), then the fuller glyph.
// Weak glyphs count only next to (or one space from) a glyph already taken, in its face and colour.
std::vector<Glyph> withoutOverlaps(std::vector<Glyph> glyphs) {
    std::unordered_set<int64_t> places;
    for (const Glyph& g : glyphs) places.insert(place(g.height, g.colour, g.y, g.x));
    const auto neighbourCount = [&](const Glyph& g) {
        int count = 0;
        for (int dx : {-2 * GlyphWidth, -GlyphWidth, GlyphWidth, 2 * GlyphWidth})
            count += g.x + dx >= 0 && places.count(place(g.height, g.colour, g.y, g.x + dx));
        return count;
    };
    std::vector<std::pair<int, Glyph>> ranked;
    for (const Glyph& g : glyphs) ranked.emplace_back(neighbourCount(g), g);
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return std::tuple(!a.second.weak, a.first, a.second.setBits, a.second.height) >
               std::tuple(!b.second.weak, b.first, b.second.setBits, b.second.height);
    });
    const auto neighbours = [](const Glyph& a, const Glyph& b) {
        const int gap = std::abs(a.x - b.x);
        return a.y == b.y && a.height == b.height && a.colour == b.colour && (gap == GlyphWidth || gap == 2 * GlyphWidth);
    };
    std::vector<Glyph> kept;
    for (const auto& entry : ranked) {
        const Glyph& g = entry.second; // a named reference: lambdas cannot capture a structured binding in clang 14
        if (std::any_of(kept.begin(), kept.end(), [&](const Glyph& k) { return overlap(g, k); })) continue;
        if (g.weak && std::none_of(kept.begin(), kept.end(), [&](const Glyph& k) { return neighbours(g, k); })) continue;
        kept.push_back(g);
    }
    return kept;
}


} // namespace

std::vector<ScreenText> findPictureTexts(const Framebuffer& screen) {
    std::array<bool, 16> present{};
    for (uint8_t pixel : screen.pixels()) present[pixel & 0x0F] = true;
    std::vector<Glyph> glyphs;
    for (int colour = 0; colour < 16; ++colour)
        if (present[colour]) findGlyphs(screen, static_cast<uint8_t>(colour), glyphs);
    glyphs = withoutOverlaps(std::move(glyphs));
    std::sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) {
        return std::tie(a.height, a.colour, a.y, a.x) < std::tie(b.height, b.colour, b.y, b.x);
    });

    std::vector<ScreenText> texts;
    for (const Glyph& g : glyphs) {
        ScreenText* last = texts.empty() ? nullptr : &texts.back();
        const bool sameLine = last && last->height() == g.height && last->colour == g.colour && last->y == g.y;
        const int end = sameLine ? last->x + static_cast<int>(last->cp437.size()) * GlyphWidth : 0;
        if (sameLine && (g.x == end || g.x == end + GlyphWidth)) {
            if (g.x != end) last->cp437 += ' ';
            last->cp437 += static_cast<char>(g.code);
        } else {
            texts.push_back({g.x, g.y, static_cast<TextFace>(g.height), g.colour, std::string(1, static_cast<char>(g.code))});
        }
    }
    std::sort(texts.begin(), texts.end(), [](const ScreenText& a, const ScreenText& b) {
        return std::tie(a.y, a.x) < std::tie(b.y, b.x);
    });
    return texts;
}

} // namespace qvn
