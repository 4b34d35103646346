#pragma once
// The station's three installation pictures, drawn by our own code: the start
// picture, the main menu (the only place the operator sees what keys 1 to 9 do)
// and the picture shown while a test runs. Each fills the whole screen and its palette.
#include "platform/video/framebuffer.h"

namespace qvn {

void drawStartPicture(Framebuffer& screen);
void drawMainMenuPicture(Framebuffer& screen);
void drawWaitPicture(Framebuffer& screen);

} // namespace qvn
