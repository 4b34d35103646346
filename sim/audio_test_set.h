#pragma once
// The simulated audio test set. It takes the command texts of the station,
// runs a measurement for a while on the caller's clock, asks for service when
// it is done, and prepares a reply after the level read and each read-out.
#include "sim/roll_measurements.h"
#include "sim/scenario.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvn::sim {

class AudioTestSet {
public:
    // Serial-poll byte after a measurement that went well: service requested, measurement done.
    static constexpr uint8_t kMeasurementDone = 0x41;
    // Without EOI (Scenario::eoi false) a reply ends with this byte (ETX) on the bus.
    static constexpr char kReplyEnd = 0x03;

    explicit AudioTestSet(const Scenario& scenario);

    // A new roll is on the transport: its measurements come from this seed.
    void loadRoll(uint64_t seed) { roll_ = RollMeasurements(seed); }
    void receive(std::string_view text, uint64_t nowMs);
    // The prepared reply, once; nullopt when there is nothing to say.
    std::optional<std::string> takeReply();
    bool requestsService(uint64_t nowMs) const;
    // The status byte; answering it withdraws the service request.
    uint8_t serialPoll(uint64_t nowMs);
    // Device clear: the measurement, its request, its result and the prepared reply are dropped.
    void clear();
    void setRemote(bool remote) { remote_ = remote; }

    bool remote() const { return remote_; }
    bool measuring() const { return measurement_.has_value(); }
    // The level set by the last "AT...dB" command, as sent.
    const std::string& attenuation() const { return attenuation_; }
    size_t unknownCount() const { return unknown_; }

private:
    struct Measurement {
        std::string command;
        uint64_t doneAtMs;
        bool raisesServiceRequest;
        bool answered;
    };

    // A read-out before its measurement has run (or been stopped) gets an empty reply.
    std::optional<std::string> replyTo(std::string_view command, uint64_t nowMs) const;
    bool hasResultOf(std::string_view measurement, uint64_t nowMs) const;
    bool startMeasurement(std::string_view command, uint64_t nowMs);

    const Scenario& scenario_;
    RollMeasurements roll_{0};
    std::optional<Measurement> measurement_;
    std::optional<std::string> finished_; // the stopped measurement whose result is held
    std::optional<std::string> reply_;
    std::string attenuation_;
    bool remote_ = false;
    size_t unknown_ = 0;
};

} // namespace qvn::sim
