#pragma once
// What the video card shows: the text screen or the graphics screen.
#include "platform/video/framebuffer.h"
#include "platform/video/text_screen.h"

#include <cstdint>

namespace qvn {

enum class VideoMode { Text, Graphics };

class Display {
public:
    explicit Display(uint8_t startTextMode = TextScreen::ColourMode) : startTextMode_(startTextMode) {
        text.modeByte = startTextMode;
    }

    // 640x480x16: the screen is cleared and the default palette loaded, as a mode set does.
    void setGraphicsMode();
    // "The default text mode": back to the text mode that was active at start; a mode set blanks it.
    void setDefaultTextMode();

    VideoMode mode() const { return mode_; }
    bool inGraphics() const { return mode_ == VideoMode::Graphics; }

    // Counts every change of mode, so front ends know when to redraw everything.
    uint64_t modeGeneration() const { return modeGeneration_; }

    TextScreen text;
    Framebuffer graphics;

private:
    uint8_t startTextMode_;
    VideoMode mode_ = VideoMode::Text;
    uint64_t modeGeneration_ = 0;
};

} // namespace qvn
