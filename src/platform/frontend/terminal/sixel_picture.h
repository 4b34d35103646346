#pragma once
// The 640x480 graphics screen as one sixel image (DEC's bitmap graphics for
// terminals): the 16 palette entries as colour registers, pixels 1:1.
#include "platform/video/framebuffer.h"

#include <string>

namespace qvn {

// The whole DCS ... ST sequence; drawn from the terminal's cursor position.
std::string sixelPicture(const Framebuffer& screen);

} // namespace qvn
