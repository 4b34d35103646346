/*
 * Ties the clock, the front end, the screen and the instruments' bus together and keeps the
 * operator informed during waits. Delays end in waitMs, which passes the time in short slices and
 * between them lets the front end collect keys and updateActivityStatus refresh the title and the
 * band. The run, step and activity calls record state in run_ and the activity fields;
 * progressBand turns that state and the clock into texts and a bar. A run is bracketed by beginRun
 * and endRun or showRunFinished, an activity by its begin call and endActivity.
 */
#include "core/station.h"

#include "platform/program_exit.h"
#include "platform/video/screen_dump.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace qvn {

namespace {

// Front ends are asked for input at least this often during a long wait, so a
// window stays responsive and typed keys reach the buffer.
constexpr std::chrono::milliseconds IdleSlice(50);

constexpr std::chrono::milliseconds BandRedrawPeriod(100);
// What a plain delay inside a run is shown as.
constexpr const char* PauseActivity = "Pause for the instruments";

} // namespace

// Members are built in declaration order, not in the order of this list, so clock_, frontend_ and
// trace_ must stay declared ahead of bus_. makeBus may keep the Waiter it gets but must not wait
// through it yet: keys_ and run_ are built after the bus.
Station::Station(StationSettings settings, Services services)
    : settings_(std::move(settings)), console_(display_.text, *this), pictureKit_(display_),
      isam_(std::move(services.archive)), clock_(std::move(services.clock)),
      frontend_(std::move(services.frontend)), speaker_(std::move(services.speaker)),
      trace_(services.trace ? std::move(services.trace) : std::make_unique<Trace>()),
      events_(services.events ? std::move(services.events) : std::make_unique<EventLog>("", "", false)),
      writeReport_(std::move(services.writeReport)),
      bus_(services.makeBus ? services.makeBus(*this, *trace_) : nullptr),
      wallTimeAtStart_(services.wallTimeAtStart), dumpCounter_(settings_.dumpsBefore) {}

Station::~Station() = default;

GpibBus& Station::bus() {
    if (!bus_) throw std::logic_error("this station was built without a bus");
    return *bus_;
}

// Waits against a fixed target, so time spent drawing inside the loop is not added to the wait.
// The front end is polled once more after the loop, so even a wait of 0 ms picks up keys.
void Station::waitMs(uint32_t ms) {
    const uint64_t target = clock_->nowMs() + ms;
    for (;;) {
        auto left = clock_->realTimeUntil(target);
        if (left.count() <= 0) break;
        updateActivityStatus();
        frontend_->idle(keys_, std::min<std::chrono::nanoseconds>(left, IdleSlice));
    }
    clock_->reached(target);
    updateActivityStatus();
    frontend_->idle(keys_, std::chrono::nanoseconds(0));
}

// While it runs, delayStartMs_ and delayMs_ let progressBand count the part already waited;
// afterwards the whole ms goes into run_. delayMs_ is zeroed first, since a delay held in both
// places would count twice. A bare waitMs does not count towards the run.
void Station::delayMs(uint32_t ms) {
    trace_->write("delayMs", {{"ms", ms}});
    present();
    delayStartMs_ = clock_->nowMs();
    delayMs_ = ms;
    waitMs(ms);
    delayMs_ = 0;
    if (run_.running()) run_.waited(ms);
}

std::time_t Station::wallTime() const {
    return wallTimeAtStart_ + static_cast<std::time_t>(clock_->nowMs() / 1000);
}

void Station::present() { frontend_->present(display_); }

void Station::dumpScreen() {
    if (settings_.dumpDir.empty()) return;
    if (!dumpDisplay(display_, settings_.dumpDir, ++dumpCounter_))
        std::cerr << "cannot write screen dump into " << settings_.dumpDir << "\n";
}

// The dump is taken before waiting, so it shows the screen the operator answers, even when a key
// is already buffered.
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

// The real pitch follows from the whole divisor: 523 Hz gives 1193180 / 523 = 2281, which sounds
// at about 523.1 Hz. A pitch of 0 is a rest and skips the 75 ms minimum.
void Station::playTone(unsigned hz, uint32_t ms) {
    if (hz == 0) {
        delayMs(ms);
        return;
    }
    // The speaker needs a moment to be heard at all; the timer divides its clock by an integer.
    constexpr uint32_t ShortestToneMs = 75;
    constexpr double TimerHz = 1193180.0;
    trace_->write("playTone", {{"hz", hz}, {"ms", ms}});
    uint32_t duration = std::max(ms, ShortestToneMs);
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
    // Only the recorded copy loses its line ends; a text of nothing but newlines reaches the
    // screen but leaves no event.
    if (!line.empty()) events_->record("shown", {{"text", std::string(line)}});
}

std::string Station::writeReport(int64_t recordNumber) {
    return writeReport_ ? writeReport_(recordNumber) : "Reports are not written on this station";
}

void Station::warmRestart() {
    trace_->write("warmRestart");
    trace_->flush();
    throw WarmRestartRequested();
}

void Station::beginRun(const RunPlan& plan) {
    run_.begin(plan);
    finishedNotice_.clear();
    updateActivityStatus();
}

void Station::endRun() {
    run_.end();
    updateActivityStatus();
}

void Station::beginStep(int number, std::string name) {
    run_.beginStep(number, std::move(name));
    updateActivityStatus();
}

// Records the wait without waiting: the caller passes the time itself, in one delay or several,
// and they share one bar because an activity takes precedence over a delay in progressBand.
void Station::beginActivity(std::string what, uint32_t expectedMs) {
    activity_ = std::move(what);
    measuring_ = false;
    activityStartMs_ = clock_->nowMs();
    activityEndMs_ = activityStartMs_ + expectedMs;
    updateActivityStatus();
    dumpProgress();
}

void Station::beginMeasurement(std::string what) {
    activity_ = std::move(what);
    measuring_ = true;
    activityStartMs_ = activityEndMs_ = clock_->nowMs();
    updateActivityStatus();
    dumpProgress();
}

// The length must be taken before the flags are cleared; inside a run it feeds the estimate for
// the measurements to come.
void Station::endActivity() {
    if (measuring_ && run_.running()) run_.measured(clock_->nowMs() - activityStartMs_);
    activity_.clear();
    measuring_ = false;
    updateActivityStatus();
}

// The final band is drawn directly. After run_.end() updateActivityStatus finds nothing to show
// and stops redrawing, so the drawn band stays until something covers it, while the title falls
// back to finishedNotice_ until the next beginRun.
void Station::showRunFinished(const std::string& notice, const std::string& next) {
    ProgressBand band;
    band.step = notice;
    band.doing = next;
    band.barPermille = 1000;
    drawProgressBand(band);
    dumpProgress();
    run_.end();
    activity_.clear();
    finishedNotice_ = notice;
    updateActivityStatus();
}

ProgressBand Station::progressBand() const {
    const uint64_t now = clock_->nowMs();
    ProgressBand band;
    if (run_.running() && run_.step() > 0)
        band.step = "Step " + std::to_string(run_.step()) + " of " + std::to_string(run_.steps()) + ": " + run_.stepName();
    band.doing = !activity_.empty() ? activity_ : delayMs_ > 0 ? PauseActivity : "";
    uint64_t measuringMs = 0;
    if (measuring_) {
        measuringMs = now - activityStartMs_;
        band.barPermille = -1;
        band.elapsedMs = measuringMs;
        band.thisWait = minutesAndSeconds(measuringMs) + " since the measurement began";
    } else {
        const uint64_t start = activity_.empty() ? delayStartMs_ : activityStartMs_;
        const uint64_t end = activity_.empty() ? delayStartMs_ + delayMs_ : activityEndMs_;
        if (end > start && (!activity_.empty() || delayMs_ > 0)) {
            // Clamping to end keeps an overrun at 1000 and 0:00. Started at 1000, ending at 5000,
            // now 2000: 1000 * 1000 / 4000 = 250, with 0:03 left.
            const uint64_t done = std::min(now, end) - std::min(now, start);
            band.barPermille = static_cast<int>(done * 1000 / (end - start));
            band.thisWait = minutesAndSeconds(end - std::min(now, end)) + " left in this wait";
        }
    }
    if (run_.running() && run_.estimates()) {
        const uint64_t waited = delayMs_ > 0 ? std::min<uint64_t>(now - delayStartMs_, delayMs_) : 0;
        band.wholeRun = "about " + minutesAndSeconds(run_.estimatedLeftMs(measuringMs, waited)) + " left until the end";
    }
    return band;
}

void Station::drawProgressBand(const ProgressBand& band) {
    // The qualified name is needed: the member function hides the free one.
    if (display_.inGraphics()) qvn::drawProgressBand(pictureKit_, display_.graphics.palette, band);
    else drawTextProgressBand(console_, band);
    shownBand_ = band;
    bandDrawnOver_ = {display_.modeGeneration(), pictureKit_.picturesShown()};
    bandDrawnAt_ = std::chrono::steady_clock::now();
    frontend_->present(display_);
}

void Station::dumpProgress() {
    if (settings_.dumpDir.empty()) return;
    char name[40];
    // Station time names the file, so 83500 gives progress-000083500, and dumpCounter_ is left to
    // the dumps of dumpScreen.
    std::snprintf(name, sizeof name, "/progress-%09llu", static_cast<unsigned long long>(clock_->nowMs()));
    if (!dumpDisplayAs(display_, settings_.dumpDir + name))
        std::cerr << "cannot write screen dump into " << settings_.dumpDir << "\n";
}

void Station::updateActivityStatus() {
    const bool shown = run_.running() || !activity_.empty();
    const ProgressBand band = shown ? progressBand() : ProgressBand{};
    std::string status = finishedNotice_;
    if (!activity_.empty()) status = activity_ + " \u2013 " + band.thisWait;
    else if (shown && !band.step.empty()) status = band.step + (band.wholeRun.empty() ? "" : " \u2013 " + band.wholeRun);
    if (status != shownStatus_) {
        shownStatus_ = status;
        trace_->write("progress", {{"text", status}});
        frontend_->showStatus(status);
    }
    if (!shown) {
        shownBand_.reset();
        return;
    }
    // The band is drawn again when a picture or a mode set covered it, when its texts change, and
    // for its bar and times a few times a second of real time (a virtual clock runs far faster).
    const bool covered = bandDrawnOver_ != std::pair(display_.modeGeneration(), pictureKit_.picturesShown());
    // A missing shownBand_ counts as new texts, which also keeps the dereference further down from
    // being reached without a value. Changed times alone wait for BandRedrawPeriod.
    const bool newTexts = !shownBand_ || shownBand_->step != band.step || shownBand_->doing != band.doing;
    const bool due = std::chrono::steady_clock::now() - bandDrawnAt_ >= BandRedrawPeriod;
    if (covered || newTexts || (due && *shownBand_ != band)) drawProgressBand(band);
}

} // namespace qvn
