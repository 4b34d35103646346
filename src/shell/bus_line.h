#pragma once
// The line of the main menu picture that names the instruments' bus. The
// picture is a file (an operator may draw their own), so the menu writes the
// bus actually in use over it: a run on the simulated bench must never look
// like one on the instruments.
#include "platform/video/framebuffer.h"

#include <cstdint>
#include <string_view>

namespace qvn {

// In the sunken well on the right of the menu, below the reel.
inline constexpr int BusLineCentreX = 502;
inline constexpr int BusLineTop = 398;
inline constexpr int BusLineWidth = 184;
inline constexpr int BusLineHeight = 8;
inline constexpr uint8_t BusLineInk = 4;   // the pictures' sky blue
inline constexpr uint8_t BusLinePaper = 1; // the well's navy

// Whether the screen has the bus line: only its paper and ink there, as the
// installed picture draws it. An operator's own picture is left as it is.
bool hasBusLine(const Framebuffer& screen);

// Blanks the line and writes `busInUse` centred on it, cut to the line's width.
void writeBusLine(Framebuffer& screen, std::string_view busInUse);

// The same for another line of the well, from its top row.
bool hasWellLine(const Framebuffer& screen, int top);
void writeWellLine(Framebuffer& screen, int top, std::string_view text);

} // namespace qvn
