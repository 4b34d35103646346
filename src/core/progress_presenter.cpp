/*
 * Keeps the state of the current run, activity and plain delay, and turns it into a title line and
 * a band on the screen. Starting or ending a run, step or activity changes the state and then
 * calls update(), which compares the result with what was last shown and redraws only where
 * needed. The plain delays merely record their times, so they become visible at the next update().
 * Times come from the station's clock, except the redraw limit, which runs on real time.
 */
#include "core/progress_presenter.h"

#include "platform/video/screen_dump.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace qvn {

namespace {

constexpr std::chrono::milliseconds BandRedrawPeriod(100);
// What a plain delay inside a run is shown as.
constexpr const char* PauseActivity = "Pause for the instruments";

} // namespace

ProgressPresenter::ProgressPresenter(const Clock& clock, Frontend& frontend, Display& display, Console& console,
                                     PictureKit& pictureKit, Trace& trace, std::string dumpDir)
    : clock_(clock), frontend_(frontend), display_(display), console_(console), pictureKit_(pictureKit),
      trace_(trace), dumpDir_(std::move(dumpDir)) {}

void ProgressPresenter::beginRun(const RunPlan& plan) {
    run_.begin(plan);
    // Otherwise the title would fall back to the previous run's notice until the new run has a
    // step or activity to name.
    finishedNotice_.clear();
    update();
}

void ProgressPresenter::endRun() {
    run_.end();
    update();
}

void ProgressPresenter::beginStep(int number, std::string name) {
    run_.beginStep(number, std::move(name));
    update();
}

void ProgressPresenter::beginActivity(std::string what, uint32_t expectedMs) {
    activity_ = std::move(what);
    measuring_ = false;
    activityStartMs_ = clock_.nowMs();
    activityEndMs_ = activityStartMs_ + expectedMs;
    update();
    // The dump follows update() so that it catches the screen with the new activity's band on it.
    dumpProgress();
}

void ProgressPresenter::beginMeasurement(std::string what) {
    activity_ = std::move(what);
    measuring_ = true;
    activityStartMs_ = activityEndMs_ = clock_.nowMs();
    update();
    dumpProgress();
}

void ProgressPresenter::endActivity() {
    // This must happen before measuring_ is cleared. It is the one place where a measurement's
    // length reaches the run's estimate; one replaced by another activity before it ends is not
    // counted.
    if (measuring_ && run_.running()) run_.measured(clock_.nowMs() - activityStartMs_);
    activity_.clear();
    measuring_ = false;
    update();
}

void ProgressPresenter::showRunFinished(const FinishedBand& band) {
    if (display_.inGraphics()) drawFinishedBand(pictureKit_, display_.graphics.palette, band);
    else drawTextFinishedBand(console_, band);
    frontend_.present(display_);
    dumpProgress();
    // With the run ended and the activity cleared, the update() below finds nothing in progress:
    // it changes the title to the notice but draws no progress band over the finished one.
    run_.end();
    activity_.clear();
    finishedNotice_ = band.notice;
    update();
}

void ProgressPresenter::delayBegins(uint32_t ms) {
    delayStartMs_ = clock_.nowMs();
    delayMs_ = ms;
}

void ProgressPresenter::delayOver() {
    const uint32_t ms = delayMs_;
    // Zero means that no delay is running. The time moves from the running delay to the run's
    // finished waits, so the estimate does not count it twice.
    delayMs_ = 0;
    if (run_.running()) run_.waited(ms);
}

ProgressBand ProgressPresenter::progressBand() const {
    const uint64_t now = clock_.nowMs();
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
        // An activity of 0 ms has no length to divide by, so it gets an empty bar and no time
        // left.
        if (end > start && (!activity_.empty() || delayMs_ > 0)) {
            // Capping both terms keeps the unsigned difference from wrapping and stops the bar at
            // its end. From 1000 to 5000 with the clock at 2000, 1000 of 4000 ms are done: 250
            // permille and "0:03 left in this wait".
            const uint64_t done = std::min(now, end) - std::min(now, start);
            band.barPermille = static_cast<int>(done * 1000 / (end - start));
            band.thisWait = minutesAndSeconds(end - std::min(now, end)) + " left in this wait";
        }
    }
    if (run_.running() && run_.estimates()) {
        // Capped at the delay's own length, which is what delayOver() will add, so a late wake-up
        // does not push the estimate too far.
        const uint64_t waited = delayMs_ > 0 ? std::min<uint64_t>(now - delayStartMs_, delayMs_) : 0;
        band.wholeRun = "about " + minutesAndSeconds(run_.estimatedLeftMs(measuringMs, waited)) + " left until the end";
    }
    return band;
}

void ProgressPresenter::drawProgressBand(const ProgressBand& band) {
    if (display_.inGraphics()) qvn::drawProgressBand(pictureKit_, display_.graphics.palette, band);
    else drawTextProgressBand(console_, band);
    shownBand_ = band;
    // Remembered so that update() can tell when a later mode set or picture has wiped the band.
    bandDrawnOver_ = {display_.modeGeneration(), pictureKit_.picturesShown()};
    bandDrawnAt_ = std::chrono::steady_clock::now();
    frontend_.present(display_);
}

void ProgressPresenter::dumpProgress() {
    if (dumpDir_.empty()) return;
    char name[40];
    // Zeros in front keep the names in order of time when sorted.
    std::snprintf(name, sizeof name, "/progress-%09llu", static_cast<unsigned long long>(clock_.nowMs()));
    if (!dumpDisplayAs(display_, dumpDir_ + name)) std::cerr << "cannot write screen dump into " << dumpDir_ << "\n";
}

void ProgressPresenter::update() {
    const bool shown = run_.running() || !activity_.empty();
    const ProgressBand band = shown ? progressBand() : ProgressBand{};
    // The title names the activity first, then the run's step, and the finished notice only when
    // neither is there.
    std::string status = finishedNotice_;
    if (!activity_.empty()) status = activity_ + " \u2013 " + band.thisWait;
    else if (shown && !band.step.empty()) status = band.step + (band.wholeRun.empty() ? "" : " \u2013 " + band.wholeRun);
    if (status != shownStatus_) {
        shownStatus_ = status;
        trace_.write("progress", {{"text", status}});
        frontend_.showStatus(status);
    }
    if (!shown) {
        // Forgetting the band makes the next one count as new, so it is drawn at once.
        shownBand_.reset();
        return;
    }
    // The band is drawn again when a picture or a mode set covered it, when its texts change, and
    // for its bar and times a few times a second of real time (a virtual clock runs far faster).
    const bool covered = bandDrawnOver_ != std::pair(display_.modeGeneration(), pictureKit_.picturesShown());
    const bool newTexts = !shownBand_ || shownBand_->step != band.step || shownBand_->doing != band.doing;
    const bool due = std::chrono::steady_clock::now() - bandDrawnAt_ >= BandRedrawPeriod;
    // An empty shownBand_ makes newTexts true, so the comparison at the end is reached only when
    // there is a band to compare with.
    if (covered || newTexts || (due && *shownBand_ != band)) drawProgressBand(band);
}

} // namespace qvn
