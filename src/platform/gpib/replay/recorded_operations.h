#pragma once
// The bus operations of a recorded trace (--trace): each call as the station made
// it and what the bus answered. Lines of other kinds (delays, tones, progress,
// restarts) are left out; a run of equal status polls stays one entry with its count.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qvn::replay {

// A call as the trace records it: what must be the same when it is made again.
struct BusCall {
    std::string op;                  // "gpibOutput", ...
    std::string addr;                // empty for the calls without addresses
    std::optional<int> options;      // gpibOutput
    std::optional<std::string> data; // gpibOutput: the bytes sent
    std::optional<size_t> max;       // gpibEnter

    bool operator==(const BusCall&) const = default;
};

// `gpibOutput 28 options 129 "BL"`, for messages.
std::string describe(const BusCall& call);

struct RecordedOperation {
    BusCall call;
    int result = 0;
    std::string reply;           // gpibEnter
    std::vector<uint8_t> status; // gpibSerialPoll: a byte a device; gpibStatus: the one status byte
    uint64_t count = 1;          // equal status polls in a row
    size_t line = 0;             // in the trace file, from 1
    bool afterRestart = false;   // the program was restarted between the operation before and this one
};

struct Recording {
    std::string path;
    std::vector<RecordedOperation> operations;
    // The file's last line was cut off (a trace of a run that was killed, or a copy cut short).
    bool cutOff = false;
};

// Throws std::runtime_error naming the file and line that is not a trace line.
Recording readRecording(const std::string& path);

} // namespace qvn::replay
