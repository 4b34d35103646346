#pragma once
// Up to ten saved copies of the whole text screen.
#include "platform/video/text_screen.h"

#include <array>
#include <memory>

namespace qvn {

class ScreenStack {
public:
    static constexpr int Capacity = 10;
    using Image = std::array<uint8_t, TextScreen::Bytes>;

    // 0 saved, 1 already ten saved, 2 no memory for the copy.
    int push(std::span<const uint8_t, TextScreen::Bytes> screen);
    // 0 restored, 3 empty. With pop non-zero the top copy is released.
    int restore(std::span<uint8_t, TextScreen::Bytes> screen, int pop);
    int size() const { return top_ + 1; }

private:
    std::array<std::unique_ptr<Image>, Capacity> slots_;
    int top_ = -1;
};

} // namespace qvn
