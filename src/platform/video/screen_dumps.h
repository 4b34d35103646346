#pragma once
// The screen dumps of a run with --dump, written beside it: each screen is
// copied as it is shown, then encoded and written on a thread of its own, a few
// at a time, so the run does not wait for the PNG encoder between two screens.
// Each file appears whole (written under another name, then renamed), a
// graphics screen's PNG before its .texts; every dump asked for is written by
// the time the writer is gone.
#include "platform/video/display.h"

#include <deque>
#include <future>
#include <string>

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
    void waitForOldest();

    std::string dir_;
    std::deque<std::future<void>> pending_;
};

} // namespace qvn
