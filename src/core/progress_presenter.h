#pragma once
// What the operator is shown of the progress of a long wait: a line in the
// title (the front end's status) and the band over the wait picture, both
// kept up to date while the station waits. The runs report their steps,
// activities and measurements; the station reports its plain delays and
// brings the presenter up to date at every wait.
#include "console/console.h"
#include "core/progress_band.h"
#include "core/run_progress.h"
#include "platform/clock/clock.h"
#include "platform/frontend/frontend.h"
#include "platform/pcx/picture_kit.h"
#include "platform/trace/trace.h"
#include "platform/video/display.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace qvn {

class ProgressPresenter {
public:
    // dumpDir: with --dump, where the screen is written as the band shows it (empty: nowhere).
    ProgressPresenter(const Clock& clock, Frontend& frontend, Display& display, Console& console,
                      PictureKit& pictureKit, Trace& trace, std::string dumpDir);

    // A run the operator waits through (its waits count towards the estimate of the time left).
    void beginRun(const RunPlan& plan);
    void endRun();
    void beginStep(int number, std::string name);
    // A wait of known length, shown counting down.
    void beginActivity(std::string what, uint32_t expectedMs);
    // The test set measuring: shown with the time it has taken so far.
    void beginMeasurement(std::string what);
    void endActivity();
    // The run is over: the finished band and the title say so until something else is shown.
    void showRunFinished(const FinishedBand& band);

    // A plain delay of ms begins now, and is over: shown as a pause when no activity
    // names the wait, and counted among the run's fixed waits.
    void delayBegins(uint32_t ms);
    void delayOver();

    // Brings the title and the band up to date with the clock (at every wait).
    void update();

private:
    ProgressBand progressBand() const;
    void drawProgressBand(const ProgressBand& band);
    // With --dump: the screen as the band shows it, as DIR/progress-MS.{png,texts} (or .txt, .attr).
    void dumpProgress();

    const Clock& clock_;
    Frontend& frontend_;
    Display& display_;
    Console& console_;
    PictureKit& pictureKit_;
    Trace& trace_;
    std::string dumpDir_;

    RunProgress run_;
    std::string activity_;
    bool measuring_ = false; // the activity is a measurement of unknown length
    uint64_t activityStartMs_ = 0;
    uint64_t activityEndMs_ = 0;
    uint64_t delayStartMs_ = 0; // the delay running now, if delayMs_ > 0
    uint32_t delayMs_ = 0;
    std::string shownStatus_;
    std::string finishedNotice_; // of the run that ended last, kept in the title
    std::optional<ProgressBand> shownBand_;
    std::pair<uint64_t, uint64_t> bandDrawnOver_; // the mode set and the picture the band was drawn over
    std::chrono::steady_clock::time_point bandDrawnAt_;
};

} // namespace qvn
