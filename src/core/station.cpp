/*
 * Joins clock, front end, speaker, display, archive, logs and instrument bus in one object and
 * keeps the front end served while the program waits. A tone ends in delayMs, which shows the
 * display, informs the progress presenter and runs waitMs. That wait hands the key buffer to the
 * front end in short slices, and readKey later takes keys from the same buffer. Printed text goes
 * to standard output, the text screen and the event log.
 */
#include "core/station.h"

#include "platform/program_exit.h"
#include "platform/video/screen_dump.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>

namespace qvn {

namespace {

// Front ends are asked for input at least this often during a long wait, so a
// window stays responsive and typed keys reach the buffer.
constexpr std::chrono::milliseconds IdleSlice(50);

} // namespace

// Members are built in the order the class declares them, not the order written here: progress_ is
// handed the clock, front end and trace by reference, so those must stay declared before it. A
// missing trace or event log is replaced by a default object, while a missing bus stays null.
Station::Station(StationSettings settings, Services services)
    : settings_(std::move(settings)), console_(display_.text, *this), pictureKit_(display_),
      isam_(std::move(services.archive)), clock_(std::move(services.clock)),
      frontend_(std::move(services.frontend)), speaker_(std::move(services.speaker)),
      trace_(services.trace ? std::move(services.trace) : std::make_unique<Trace>()),
      events_(services.events ? std::move(services.events) : std::make_unique<EventLog>("", "", false)),
      writeReport_(std::move(services.writeReport)),
      instrumentsUnanswered_(std::move(services.instrumentsUnanswered)),
      progress_(*clock_, *frontend_, display_, console_, pictureKit_, *trace_, settings_.dumpDir),
      bus_(services.makeBus ? services.makeBus(*this, *trace_) : nullptr),
      wallTimeAtStart_(services.wallTimeAtStart), dumpCounter_(settings_.dumpsBefore) {}

Station::~Station() = default;

GpibBus& Station::bus() {
    if (!bus_) throw std::logic_error("this station was built without a bus");
    return *bus_;
}

// The end is fixed once in station time and the real time left is asked again on each round, so
// idle may return early: 120 ms can pass as slices of 50, 50 and 20.
void Station::waitMs(uint32_t ms) {
    const uint64_t target = clock_->nowMs() + ms;
    for (;;) {
        auto left = clock_->realTimeUntil(target);
        if (left.count() <= 0) break;
        progress_.update();
        frontend_->idle(keys_, std::min<std::chrono::nanoseconds>(left, IdleSlice));
    }
    clock_->reached(target);
    progress_.update();
    frontend_->idle(keys_, std::chrono::nanoseconds(0));
}

void Station::delayMs(uint32_t ms) {
    trace_->write("delayMs", {{"ms", ms}});
    present();
    progress_.delayBegins(ms);
    waitMs(ms);
    progress_.delayOver();
}

std::time_t Station::wallTime() const {
    return wallTimeAtStart_ + static_cast<std::time_t>(clock_->nowMs() / 1000);
}

void Station::present() { frontend_->present(display_); }

void Station::dumpScreen() {
    if (settings_.dumpDir.empty()) return;
    // The number grows even when the write fails; with 7 dumps before a restart the next one is
    // number 8.
    if (!dumpDisplay(display_, settings_.dumpDir, ++dumpCounter_))
        std::cerr << "cannot write screen dump into " << settings_.dumpDir << "\n";
}

void Station::holdForReading(uint32_t ms) {
    present();
    if (!settings_.dumpDir.empty()) {
        char name[40];
        std::snprintf(name, sizeof name, "/notice-%09llu", static_cast<unsigned long long>(clock_->nowMs()));
        if (!dumpDisplayAs(display_, settings_.dumpDir + name))
            std::cerr << "cannot write screen dump into " << settings_.dumpDir << "\n";
    }
    // Measured on the steady clock because nothing in this method moves station time on; the
    // length is converted to real time once, before the loop.
    const auto end = std::chrono::steady_clock::now() + clock_->realTimeUntil(clock_->nowMs() + ms);
    for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now())
        frontend_->idle(keys_, std::min<std::chrono::nanoseconds>(end - now, IdleSlice));
}

uint16_t Station::readKey() {
    present();
    dumpScreen();
    while (keys_.empty()) frontend_->waitForKey(keys_, display_);
    return *keys_.pop();
}

bool Station::keyWaiting() {
    frontend_->idle(keys_, std::chrono::nanoseconds(0));
    return !keys_.empty();
}

void Station::playTone(unsigned hz, uint32_t ms) {
    // Zero is a rest, and must leave here before the division by hz below.
    if (hz == 0) {
        delayMs(ms);
        return;
    }
    // The speaker needs a moment to be heard at all; the timer divides its clock by an integer.
    constexpr uint32_t ShortestToneMs = 75;
    constexpr double TimerHz = 1193180.0;
    trace_->write("playTone", {{"hz", hz}, {"ms", ms}});
    uint32_t duration = std::max(ms, ShortestToneMs);
    // Rounded down, so the tone comes out slightly high: 523 Hz gives the divisor 2281 and a tone
    // of about 523.1 Hz.
    unsigned divisor = static_cast<unsigned>(TimerHz) / hz;
    speaker_->startTone(TimerHz / divisor);
    delayMs(duration);
    speaker_->stopTone();
}

void Station::playEndTune() {
    struct Note {
        unsigned hz;
        uint32_t ms;
    };
    static constexpr Note endTune[] = {{523, 500}, {392, 500}, {440, 500}, {330, 500}, {349, 500},
                                       {330, 250}, {296, 250}, {262, 1000}, {0, 0}};
    for (const Note& note : endTune) {
        if (note.hz == 0) break;
        playTone(note.hz, note.ms);
    }
}

void Station::printText(std::string_view text) {
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout.flush();
    console_.teletype(text);
    std::string_view line = text;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    // Line ends are stripped for the log alone, and text made up of nothing but line ends is not
    // recorded.
    if (!line.empty()) events_->record("shown", {{"text", std::string(line)}});
}

std::string Station::writeReport(int64_t recordNumber) {
    return writeReport_ ? writeReport_(recordNumber) : "Reports are not written on this station";
}

void Station::warmRestart() {
    trace_->write("warmRestart");
    // Flushed before the throw, so that the trace is written out before control leaves for the
    // restart.
    trace_->flush();
    throw WarmRestartRequested();
}

} // namespace qvn
