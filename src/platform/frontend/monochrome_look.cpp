/*
 * Splits an attribute byte into a look and a brightness flag.
 */
#include "platform/frontend/monochrome_look.h"

namespace qvn {

MonochromeCell monochromeCell(uint8_t attribute) {
    const uint8_t fore = attribute & 0x07;
    const uint8_t back = (attribute >> 4) & 0x07;
    // Tested before the hidden case, which also has foreground 0: 0x70 is reverse, 0x00 hidden.
    if (back == 7 && fore == 0) return {MonochromeLook::Reverse, (attribute & 0x80) != 0};
    if (fore == 0) return {MonochromeLook::Hidden, false};
    return {fore == 1 ? MonochromeLook::Underline : MonochromeLook::Normal, (attribute & 0x08) != 0};
}

} // namespace qvn
