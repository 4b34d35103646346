#pragma once
// What tells the six measurements apart: their commands to the audio test set,
// how their end is awaited, the size of their reply and their capture files.
#include "core/test_kind.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qvn {

// How the end of a measurement is awaited and which codes close it. "Stop" is
// "B200000" then "B000000" to the transport, "halt" is "ST" to the test set.
enum class MeasurementEnd {
    ServiceRequest,                  // frequency response: no closing codes
    ServiceRequestThenStop,          // third harmonic, maximum output: 2000 ms, stop
    ServiceRequestStopAtOnceThenHalt, // spectral noise: stop at once, 2000 ms, halt
    ServiceRequestHaltThenStop,      // flutter and wow: 2000 ms, halt, 2000 ms, stop
    FixedTimeHaltThenStop,           // dropouts: four minutes, halt, 2000 ms, stop
};

struct MeasurementKind {
    TestKind kind;
    std::string_view command;
    uint32_t pauseBeforeCommandMs;
    MeasurementEnd end;
    std::string_view readOutCommand;
    size_t replyBytes;
    const char* capture;       // automatic test
    const char* singleCapture; // single run; nullptr when the kind has none
};

const MeasurementKind& measurementKind(TestKind kind);

// The dropout count runs this long before it is halted.
constexpr uint32_t DropoutCountMs = 240000;

} // namespace qvn
