/*
 * Switches the screen mode; the generation rises even when the same mode is set again.
 */
#include "platform/video/display.h"

namespace qvn {

void Display::setGraphicsMode() {
    mode_ = VideoMode::Graphics;
    graphics.clear();
    graphics.palette = defaultVgaPalette();
    ++modeGeneration_;
}

void Display::setDefaultTextMode() {
    mode_ = VideoMode::Text;
    text.setMode(startTextMode_);
    ++modeGeneration_;
}

} // namespace qvn
