#pragma once
// The one station object: the platform services and the state the old system
// kept in global buffers. Passed by reference; nothing is a true global, so a
// test can build a fresh station.
#include "console/console.h"
#include "platform/clock/clock.h"
#include "platform/frontend/frontend.h"
#include "platform/gpib/gpib_bus.h"
#include "platform/isam/isam_backend.h"
#include "platform/isam/isam_manager.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/log/event_log.h"
#include "platform/pcx/picture_kit.h"
#include "platform/speaker/speaker.h"
#include "platform/trace/trace.h"
#include "platform/video/display.h"
#include "core/chart_point_arrays.h"
#include "core/progress_presenter.h"
#include "core/roll_identification.h"
#include "core/station_time.h"
#include "core/test_bench.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qvn {

// The settings the station's parts read while it runs (the rest of the command
// line is used up building the services).
struct StationSettings {
    std::string dumpDir;                 // empty: no screen dumps
    unsigned long long dumpsBefore = 0;  // dumps written before a warm restart
    int srqTimeoutSeconds = 30 * 60;     // longest wait for a service request
    std::string archive;                 // the archive URL as given (empty: the local "oxfile")
    std::string printer;                 // where prints go instead of the driver's destination
    std::string busInUse;                // how the main menu names the bus (empty: the picture's own line)
    std::string measurementLengthsFile;  // what the polls learn of the measurements (empty: nothing kept)
    TestBench bench;                     // the bench of the tests measured on the bus, but the adapter's answer
};

class Station final : public StationTime, public KeyInput {
public:
    struct Services {
        std::unique_ptr<Clock> clock;
        std::unique_ptr<Frontend> frontend;
        std::unique_ptr<Speaker> speaker;
        std::unique_ptr<Trace> trace;   // may record nothing
        // Builds the bus once the station can wait for it; the bus comes back
        // already wrapped for tracing. Empty: a station without instruments.
        std::function<std::unique_ptr<GpibBus>(Waiter&, Trace&)> makeBus;
        std::unique_ptr<IsamBackend> archive; // the archive's storage
        std::unique_ptr<EventLog> events;     // may record nothing
        // Writes the PDF report of a stored test by its record number into
        // reports/; the line to show the operator. Empty: no reports.
        std::function<std::string(int64_t recordNumber)> writeReport;
        // Asks the instruments whether they answer before a test: why not, or empty.
        // Empty function: nobody to ask.
        std::function<std::string()> instrumentsUnanswered;
        std::time_t wallTimeAtStart;    // local wall-clock time when station time was 0
    };

    Station(StationSettings settings, Services services);
    ~Station() override;

    // --- time ---
    uint64_t nowMs() const override { return clock_->nowMs(); }
    void waitMs(uint32_t ms) override; // untraced wait, keys and window kept alive
    void delayMs(uint32_t ms) override; // the system's busy delay, traced
    std::time_t wallTime() const;      // the local wall-clock time now

    // --- keyboard (with a screen dump at every key read) ---
    uint16_t readKey() override;
    bool keyWaiting() override;
    KeyBuffer& keys() { return keys_; }

    // --- sound ---
    void playTone(unsigned hz, uint32_t ms);
    void playEndTune();

    // --- program output: standard output and the text screen at the cursor; each line in the event log ---
    void printText(std::string_view text);

    // --- warm restart: re-executes the program (throws WarmRestartRequested) ---
    [[noreturn]] void warmRestart();

    // --- progress of long waits: in the title, and in a band over the wait picture ---
    ProgressPresenter& progress() { return progress_; }

    // Shows the display now (between key reads, e.g. during long waits).
    void present();

    // Writes the screen on show to the dump folder, if any (done at every key read).
    void dumpScreen();
    // Keeps the screen on show for ms of real time for a person to read, station time
    // left as it is (no wait at all on a virtual clock); with --dump the screen is
    // written as notice-MS. Keys typed meanwhile wait for the next read.
    void holdForReading(uint32_t ms);

    const StationSettings& settings() const { return settings_; }
    Trace& trace() { return *trace_; }
    // What happened, for the service engineer and the plant (events.log, the journal).
    EventLog& events() { return *events_; }
    // The line to show after writing the report (see Services::writeReport).
    std::string writeReport(int64_t recordNumber);
    // Why the instruments do not answer, or empty (see Services::instrumentsUnanswered).
    std::string instrumentsUnanswered() const { return instrumentsUnanswered_ ? instrumentsUnanswered_() : std::string(); }
    GpibBus& bus();
    unsigned long long dumpCount() const { return dumpCounter_; }
    Frontend& frontend() { return *frontend_; }

    Display& display() { return display_; }
    const Display& display() const { return display_; }
    Console& console() { return console_; }
    const Console& console() const { return console_; }
    PictureKit& pictureKit() { return pictureKit_; }
    // The kit's work buffer, allocated on first use.
    std::vector<uint8_t>& pictureWorkBuffer() { return pictureWorkBuffer_; }
    RollIdentification& roll() { return roll_; }
    const RollIdentification& roll() const { return roll_; }
    // The archive's file manager; its log stays open from the store until the restart.
    IsamManager& isam() { return isam_; }
    // The chart screens' point arrays, by chart title (each screen has its own).
    ChartPointsByTitle& chartPoints() { return chartPoints_; }
    // The picture last shown in graphics mode.
    const std::string& pictureName() const { return pictureKit_.lastFileShown(); }

private:
    StationSettings settings_;
    Display display_;
    Console console_;
    PictureKit pictureKit_;
    std::vector<uint8_t> pictureWorkBuffer_;
    RollIdentification roll_;
    IsamManager isam_;
    ChartPointsByTitle chartPoints_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Frontend> frontend_;
    std::unique_ptr<Speaker> speaker_;
    std::unique_ptr<Trace> trace_;
    std::unique_ptr<EventLog> events_;
    std::function<std::string(int64_t)> writeReport_;
    std::function<std::string()> instrumentsUnanswered_;
    ProgressPresenter progress_; // before the bus, which may wait while it is built
    std::unique_ptr<GpibBus> bus_;
    std::time_t wallTimeAtStart_;
    KeyBuffer keys_;
    uint64_t dumpCounter_;
};

} // namespace qvn
