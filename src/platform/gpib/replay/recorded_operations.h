#pragma once
// The bus operations of a recorded trace (--trace): each call as the station made
// it and what the bus answered, and where each test began, with what was typed to
// identify its roll and the master set it was compared with. Lines of other kinds
// (delays, tones, progress, restarts) are left out; a run of equal status polls
// stays one entry with its count.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

// The trace line with which the station begins a test.
constexpr const char* kTestBegins = "testBegins";

// A test begun (the trace's kTestBegins): its fields as the station wrote them, among them
// kProgramField, the program that recorded it.
constexpr const char* kProgramField = "program";
struct RecordedTest {
    nlohmann::json fields;      // without "t" and "op"
    size_t beforeOperation = 0; // the index of the first operation after it
    size_t line = 0;
};

struct Recording {
    std::string path;
    std::vector<RecordedOperation> operations;
    std::vector<RecordedTest> tests;
    // The file's last line was cut off (a trace of a run that was killed, or a copy cut short).
    bool cutOff = false;
};

// The recording in text, named name in messages. Throws std::runtime_error naming the line that is
// not a trace line, or a bus operation with a field the station cannot have written (more status
// bytes than devices polled, a status byte above 255, a count of 0).
Recording parseRecording(std::string_view text, const std::string& name);
// The same from a file, which must be a regular file (a FIFO or a directory is refused at once).
Recording readRecording(const std::string& path);

} // namespace qvn::replay
