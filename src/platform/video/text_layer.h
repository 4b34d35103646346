#pragma once
// The texts drawn on the graphics screen, kept as they were written beside its
// pixels: string, position, face and colour. A front end that cannot show the
// pixels sharply (a terminal's cells) writes these texts instead of guessing
// them back from the pixels; screen dumps list them.
#include <cstdint>
#include <string>
#include <vector>

namespace qvn {

enum class TextFace : uint8_t {
    Chart8x8 = 8,   // the chart library's cells
    Text8x16 = 16,  // the text screen's face
};

struct ScreenText {
    int x = 0; // upper-left corner of the first character cell
    int y = 0;
    TextFace face = TextFace::Chart8x8;
    uint8_t colour = 0; // the palette entry of its glyphs
    std::string cp437;  // the characters, CP437 codes
    int height() const { return static_cast<int>(face); }
    int width() const { return static_cast<int>(cp437.size()) * 8; }
    bool operator==(const ScreenText&) const = default;
};

class TextLayer {
public:
    // A text written where one of the same face already starts replaces it, as its glyphs cover the old ones.
    void add(ScreenText text);
    // Texts lying wholly inside the rectangle are gone: something was drawn over them.
    void removeWithin(int x, int y, int width, int height);
    void clear() { texts_.clear(); }
    const std::vector<ScreenText>& texts() const { return texts_; }
    bool operator==(const TextLayer&) const = default;

private:
    std::vector<ScreenText> texts_;
};

} // namespace qvn
