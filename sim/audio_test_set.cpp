/*
 * Matches command texts against fixed tables and holds at most one measurement and one reply at a
 * time. A measurement is only a command with a due time: nothing runs in between, and the nowMs
 * passed in decides whether its result and service request exist yet. A read-out text leaves a
 * reply that takeReply hands over once.
 */
#include "sim/audio_test_set.h"

#include <array>

namespace qvn::sim {

namespace {

struct MeasurementKind {
    std::string_view command;
    uint32_t defaultMs;          // a plausible time for the real instrument
    bool raisesServiceRequest;   // the dropout count runs until it is stopped
};

constexpr std::array kMeasurements = {
    MeasurementKind{"FRCP40HzLLW1O3SB", 25000, true},  MeasurementKind{"D3O4CP-10dBLLSB", 35000, true},
    MeasurementKind{"MLCP0dBLLCP1.0kHzSB", 30000, true}, MeasurementKind{"NSLTF3W3CP20HZLLSB", 20000, true},
    MeasurementKind{"FLCP0.5HzLLF3W3SB", 60000, true}, MeasurementKind{"DOW3SB", 0, false},
};

struct ReadOut {
    std::string_view command;
    std::string_view measurement; // whose result it reads; empty for the level, read at once
    std::string (RollMeasurements::*reply)() const;
};

// Texts must match whole, case included: BLCP20KHZ and BLCP20.0kHz read different measurements.
const std::array kReadOuts = {
    ReadOut{"BL", "", &RollMeasurements::levelReply},
    ReadOut{"BLCP20KHZ", "FRCP40HzLLW1O3SB", &RollMeasurements::frequencyResponse},
    ReadOut{"TLCP+20dB", "D3O4CP-10dBLLSB", &RollMeasurements::thirdHarmonic},
    ReadOut{"BLCP+20dB", "MLCP0dBLLCP1.0kHzSB", &RollMeasurements::maximumOutput},
    ReadOut{"BLCP20.0kHz", "NSLTF3W3CP20HZLLSB", &RollMeasurements::spectralNoise},
    ReadOut{"BLCP200Hz", "FLCP0.5HzLLF3W3SB", &RollMeasurements::flutterWow},
    ReadOut{"BLCP220SEC", "DOW3SB", &RollMeasurements::dropouts},
};

// Settings that need no answer besides the level commands: level test mode and resume.
constexpr std::array<std::string_view, 2> kSettings = {"LTACSNSB", "RS"};
constexpr std::string_view kStop = "ST";

// More than 4 characters means something stands between AT and dB: "AT-10dB" passes and leaves
// "-10", "ATdB" doesn't pass.
bool isLevelCommand(std::string_view text) {
    return text.size() > 4 && text.substr(0, 2) == "AT" && text.substr(text.size() - 2) == "dB";
}

} // namespace

AudioTestSet::AudioTestSet(const Scenario& scenario) : scenario_(scenario) {}

// True for a stopped measurement at once and for a running one from its due time; the empty name
// of the level read always passes.
bool AudioTestSet::hasResultOf(std::string_view measurement, uint64_t nowMs) const {
    if (measurement.empty() || finished_ == measurement) return true;
    return measurement_ && measurement_->command == measurement && nowMs >= measurement_->doneAtMs;
}

std::optional<std::string> AudioTestSet::replyTo(std::string_view command, uint64_t nowMs) const {
    // A reply fixed by the scenario wins over the table, even before the measurement has run.
    if (auto fixed = scenario_.replies.find(std::string(command)); fixed != scenario_.replies.end())
        return fixed->second;
    for (const ReadOut& readOut : kReadOuts) {
        if (readOut.command != command) continue;
        // Before its measurement has run the instrument has no result to give.
        if (!hasResultOf(readOut.measurement, nowMs)) return std::string();
        return (roll_.*readOut.reply)();
    }
    return std::nullopt;
}

bool AudioTestSet::startMeasurement(std::string_view command, uint64_t nowMs) {
    for (const MeasurementKind& kind : kMeasurements) {
        if (kind.command != command) continue;
        uint32_t ms = kind.defaultMs;
        if (auto fixed = scenario_.measurementMs.find(std::string(command)); fixed != scenario_.measurementMs.end())
            ms = fixed->second;
        // Started at 1000 with a length of 25000, it is done from 26000. It replaces the
        // measurement before it, and a held result is dropped with it.
        measurement_ = Measurement{std::string(command), nowMs + ms, kind.raisesServiceRequest, false};
        finished_.reset();
        return true;
    }
    return false;
}

// The order decides: a text that starts a measurement never reaches the replies, while a level
// command still goes on to replyTo, since the scenario may fix an answer for it. A text that gets
// a reply isn't counted as unknown.
void AudioTestSet::receive(std::string_view text, uint64_t nowMs) {
    if (startMeasurement(text, nowMs)) return;
    if (text == kStop) {
        // A stopped measurement keeps what it measured so far.
        if (measurement_) finished_ = measurement_->command;
        measurement_.reset();
        return;
    }
    if (isLevelCommand(text)) attenuation_ = std::string(text.substr(2, text.size() - 4));
    if (auto reply = replyTo(text, nowMs)) {
        reply_ = std::move(reply);
        return;
    }
    bool known = isLevelCommand(text);
    for (std::string_view setting : kSettings) known = known || text == setting;
    if (!known) ++unknown_;
}

std::optional<std::string> AudioTestSet::takeReply() {
    std::optional<std::string> reply = std::move(reply_);
    // Moving from an optional leaves it engaged, so without this the next call would hand out a
    // reply again.
    reply_.reset();
    return reply;
}

bool AudioTestSet::requestsService(uint64_t nowMs) const {
    return measurement_ && measurement_->raisesServiceRequest && !measurement_->answered &&
           nowMs >= measurement_->doneAtMs;
}

uint8_t AudioTestSet::serialPoll(uint64_t nowMs) {
    if (!requestsService(nowMs)) return 0;
    // The measurement itself stays, so its result can still be read after the request is
    // withdrawn.
    measurement_->answered = true;
    auto fixed = scenario_.status.find(measurement_->command);
    return fixed != scenario_.status.end() ? fixed->second : kMeasurementDone;
}

void AudioTestSet::clear() {
    measurement_.reset();
    finished_.reset();
    reply_.reset();
}

} // namespace qvn::sim
