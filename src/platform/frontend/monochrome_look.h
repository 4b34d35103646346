#pragma once
// How the monochrome adapter (video mode 7) showed an attribute byte: it knew
// only these looks, its colour bits meant nothing else.
#include <cstdint>

namespace qvn {

enum class MonochromeLook : uint8_t {
    Hidden,   // nothing visible: black on black
    Normal,   // grey on black
    Reverse,  // black on grey
    Underline // grey on black, underlined
};

struct MonochromeCell {
    MonochromeLook look;
    bool bright; // the intensity bit: bright foreground, or a bright background when reversed
};

MonochromeCell monochromeCell(uint8_t attribute);

} // namespace qvn
