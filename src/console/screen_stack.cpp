/*
 * Stacks whole screens on the heap: push fills the slot above top_, and restore copies from the
 * slot at top_.
 */
#include "console/screen_stack.h"

#include <algorithm>
#include <new>

namespace qvn {

int ScreenStack::push(std::span<const uint8_t, TextScreen::Bytes> screen) {
    if (top_ + 1 >= Capacity) return 1;
    std::unique_ptr<Image> copy(new (std::nothrow) Image);
    if (!copy) return 2;
    std::copy(screen.begin(), screen.end(), copy->begin());
    // top_ moves once the copy exists, so a failed push leaves the stack as it was.
    slots_[++top_] = std::move(copy);
    return 0;
}

int ScreenStack::restore(std::span<uint8_t, TextScreen::Bytes> screen, int pop) {
    if (top_ < 0) return 3;
    std::copy(slots_[top_]->begin(), slots_[top_]->end(), screen.begin());
    if (pop != 0) slots_[top_--].reset();
    return 0;
}

} // namespace qvn
