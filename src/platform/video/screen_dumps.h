#pragma once
// The screen dumps of a run with --dump, written beside it: each screen is
// copied as it is shown, then encoded and written by a few threads of the
// writer's own, so the run does not wait for the PNG encoder between two
// screens. Each file appears whole (written under another name, then renamed),
// a graphics screen's PNG before its .texts; every dump asked for is written by
// the time the writer is gone.
#include "platform/video/display.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qvn {

class ScreenDumps {
public:
    // dir empty: no dumps at all.
    explicit ScreenDumps(std::string dir);
    ~ScreenDumps();
    ScreenDumps(const ScreenDumps&) = delete;
    ScreenDumps& operator=(const ScreenDumps&) = delete;

    bool enabled() const { return !dir_.empty(); }
    // The screen on show, as DIR/NAME.{png,texts} or DIR/NAME.{txt,attr}; a dump that
    // cannot be written is reported on standard error.
    void write(const Display& display, const std::string& name);

private:
    struct Dump {
        Display shown;
        std::string stem;
    };
    void writeQueued();

    std::string dir_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Dump> queued_;
    bool closing_ = false;
    std::vector<std::thread> writers_; // started as dumps come, up to a few
};

} // namespace qvn
