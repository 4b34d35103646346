#include "platform/video/screen_dumps.h"

#include "platform/video/screen_dump.h"

#include <algorithm>
#include <iostream>
#include <thread>

namespace qvn {

namespace {

// Enough to keep the screens of a quick run coming while the machine has cores to spare.
size_t dumpsAtOnce() {
    static const size_t atOnce = std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 1, 4);
    return atOnce;
}

} // namespace

ScreenDumps::ScreenDumps(std::string dir) : dir_(std::move(dir)) {}

ScreenDumps::~ScreenDumps() {
    while (!pending_.empty()) waitForOldest();
}

void ScreenDumps::write(const Display& display, const std::string& name) {
    if (!enabled()) return;
    while (pending_.size() >= dumpsAtOnce()) waitForOldest();
    pending_.push_back(std::async(std::launch::async, [shown = display, stem = dir_ + "/" + name, dir = dir_] {
        if (!dumpDisplayAs(shown, stem)) std::cerr << "cannot write screen dump into " + dir + "\n";
    }));
}

void ScreenDumps::waitForOldest() {
    pending_.front().get();
    pending_.pop_front();
}

} // namespace qvn
