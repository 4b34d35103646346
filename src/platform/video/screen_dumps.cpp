#include "platform/video/screen_dumps.h"

#include "platform/video/screen_dump.h"

#include <algorithm>
#include <iostream>

namespace qvn {

namespace {

// Enough to keep the screens of a quick run coming while the machine has cores to spare.
size_t writersAtMost() {
    static const size_t most = std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 1, 4);
    return most;
}

// Screens copied and not yet written, at most: beyond it the run waits, so memory stays bounded.
constexpr size_t QueuedAtMost = 16;

} // namespace

ScreenDumps::ScreenDumps(std::string dir) : dir_(std::move(dir)) {}

ScreenDumps::~ScreenDumps() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    for (std::thread& writer : writers_) writer.join();
}

void ScreenDumps::write(const Display& display, const std::string& name) {
    if (!enabled()) return;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return queued_.size() < QueuedAtMost; });
        queued_.push_back({display, dir_ + "/" + name});
        if (writers_.size() < std::min(writersAtMost(), queued_.size()))
            writers_.emplace_back([this] { writeQueued(); });
    }
    changed_.notify_all();
}

void ScreenDumps::writeQueued() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return closing_ || !queued_.empty(); });
        if (queued_.empty()) return; // closing, and all written
        Dump dump = std::move(queued_.front());
        queued_.pop_front();
        lock.unlock();
        changed_.notify_all();
        if (!dumpDisplayAs(dump.shown, dump.stem)) std::cerr << "cannot write screen dump into " + dir_ + "\n";
        lock.lock();
    }
}

} // namespace qvn
