#include "instrument/wait_for_completion.h"

#include "instrument/activity_scope.h"
#include "instrument/gpib_devices.h"
#include "instrument/measurement_lengths.h"
#include "instrument/reject_roll.h"
#include "platform/gpib/service_request_poll.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace qvn {

namespace {

// A service request latched since the last call and the SRQ line still asserted.
constexpr uint8_t ServiceRequested = 6;
constexpr size_t PollBufferBytes = 36;
constexpr const char* MeasuringActivity = "Audio test set measuring";

// The bus status now. Without its link to the bus the test cannot go on:
// GpibLinkLost goes on to the menu that started the test.
uint8_t busStatus(BenchControl& bench) {
    uint8_t status = 0;
    bench.bus().gpibStatus(GpibBoard, status);
    return status;
}

// How long the wait took, or nullopt when no service request came in time.
std::optional<uint64_t> awaitServiceRequest(BenchControl& bench, std::string_view command) {
    StationTime& time = bench.time();
    const uint64_t limitMs = static_cast<uint64_t>(bench.serviceRequestWait().timeLimitSeconds) * 1000;
    const std::string& lengths = bench.serviceRequestWait().measurementLengthsFile;
    const uint64_t fastFromMs = gpib::mayEndFromMs(shortestMeasurementMs(lengths, command));
    const uint64_t startMs = time.nowMs();
    MeasurementScope activity(bench.progress(), MeasuringActivity);
    // The polls keep to their period however long each takes over the bus; one that took
    // longer than its period is followed by the next one at once.
    uint64_t pollAtMs = 0; // since the start
    for (;;) {
        if (busStatus(bench) == ServiceRequested) return time.nowMs() - startMs;
        const uint64_t waitedMs = time.nowMs() - startMs;
        if (waitedMs >= limitMs) return std::nullopt;
        pollAtMs = std::min(std::max(pollAtMs + gpib::statusPollPauseMs(pollAtMs, fastFromMs), waitedMs), limitMs);
        time.waitMs(static_cast<uint32_t>(pollAtMs - waitedMs));
    }
}

void reportMissingServiceRequest(Station& station) {
    station.display().setDefaultTextMode();
    station.printText("No service request from the audio test set after " +
                      std::to_string(station.settings().srqTimeoutSeconds) + " s\n");
}

} // namespace

MeasurementAnswer awaitMeasurement(BenchControl& bench, std::string_view command) {
    const auto tookMs = awaitServiceRequest(bench, command);
    if (!tookMs) return MeasurementAnswer::NoServiceRequest;
    std::array<uint8_t, PollBufferBytes> pollBytes{};
    bench.bus().gpibSerialPoll(GpibBoard, AudioTestSet, pollBytes);
    // A rejected roll may stop the measurement early: only a whole one teaches its length.
    if (pollBytes[0] != MeasurementAccepted) return MeasurementAnswer::Rejected;
    measurementTook(bench.serviceRequestWait().measurementLengthsFile, command, *tookMs);
    return MeasurementAnswer::Accepted;
}

bool waitForCompletion(Station& station, std::string_view command) {
    BenchControl bench = benchControlOf(station);
    switch (awaitMeasurement(bench, command)) {
    case MeasurementAnswer::NoServiceRequest:
        reportMissingServiceRequest(station);
        return false;
    case MeasurementAnswer::Rejected:
        rejectRoll(station, command);
        break;
    case MeasurementAnswer::Accepted: break;
    }
    return true;
}

} // namespace qvn
