// Arbitrary bytes as a recorded trace: the reader must answer with a recording or
// refuse it naming a line, never crash; a recording it takes must replay, call by
// call as recorded, into the buffers the station passes (36 serial-poll bytes, a
// reply buffer one byte longer than asked for) without a byte past their ends.
#include "platform/gpib/replay/recorded_operations.h"
#include "platform/gpib/replay/replay_bus.h"
#include "platform/program_exit.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr size_t kStationPollBytes = 36;
// Replies longer than any the station asks for are read, not replayed, to keep each input quick.
constexpr size_t kLongestReplayedRead = 1 << 16;
constexpr uint64_t kMostPollsReplayed = 4;

void replayAsRecorded(const qvn::replay::Recording& recording) {
    for (const qvn::replay::RecordedOperation& recorded : recording.operations)
        if (recorded.call.max && *recorded.call.max > kLongestReplayedRead) return;
    qvn::replay::ReplayBus bus(recording, [](const std::string&) {});
    for (const qvn::replay::RecordedOperation& recorded : recording.operations) {
        const qvn::replay::BusCall& call = recorded.call;
        // Many equal polls in one line take long to answer one by one and teach nothing more.
        if (recorded.count > kMostPollsReplayed) return;
        for (uint64_t i = 0; i < recorded.count; ++i) {
            if (call.op == "gpibStart") {
                uint16_t version = 0;
                bus.gpibStart(version);
            } else if (call.op == "gpibInitBoard") {
                bus.gpibInitBoard(0, 3, 0x210, 0x91, 1, 102);
            } else if (call.op == "gpibClear") {
                bus.gpibClear(0, call.addr);
            } else if (call.op == "gpibRemote") {
                bus.gpibRemote(0, call.addr);
            } else if (call.op == "gpibLocal") {
                bus.gpibLocal(0, call.addr);
            } else if (call.op == "gpibOutput") {
                bus.gpibOutput(0, call.addr, *call.options, call.data->data(), call.data->size());
            } else if (call.op == "gpibEnter") {
                std::vector<char> buffer(*call.max + 1, '\0');
                size_t received = 0;
                bus.gpibEnter(0, call.addr, 0x81, *call.max, received, buffer.data());
                if (received > *call.max || buffer.back() != '\0') __builtin_trap();
            } else if (call.op == "gpibSerialPoll") {
                std::array<uint8_t, kStationPollBytes> status{};
                bus.gpibSerialPoll(0, call.addr, status);
            } else if (call.op == "gpibStatus") {
                uint8_t status = 0;
                bus.gpibStatus(0, status);
            } else {
                return; // an operation the station never makes: the replay would stop there
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    qvn::replay::Recording recording;
    try {
        recording = qvn::replay::parseRecording(text, "fuzz.jsonl");
    } catch (const std::runtime_error& e) {
        // Every refusal names the line it found.
        if (std::string(e.what()).rfind("replay trace fuzz.jsonl line ", 0) != 0) __builtin_trap();
        return 0;
    }
    try {
        replayAsRecorded(recording);
    } catch (const qvn::ProgramExit&) {
        // A call the recording holds with fields its operation never has (an address on gpibStart) differs.
    }
    return 0;
}
