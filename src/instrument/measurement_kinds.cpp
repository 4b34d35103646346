/*
 * Keeps one constant row per test kind and finds a row by its kind, so the differences between the
 * measurements stay in data instead of branches. The rows never change after start-up, and a
 * lookup hands out a reference to the row itself. runSingleTest reads its row to decide whether a
 * single run exists before it touches the bus.
 */
#include "instrument/measurement_kinds.h"

#include "results/working_file_names.h"

#include <array>
#include <stdexcept>

namespace qvn {

namespace {

constexpr size_t FrequencyResponseReplyBytes = 1515;
constexpr size_t ValueListReplyBytes = 500;
constexpr uint32_t CommandPauseMs = 2000;

// Two rows end in nullptr, maximum output and flutter and wow: runSingleTest refuses those kinds.
// The frequency response alone has no pause before its command.
const std::array<MeasurementKind, 6> MeasurementKinds{{
    {TestKind::FrequencyResponse, "FRCP40HzLLW1O3SB", 0, MeasurementEnd::ServiceRequest, "BLCP20KHZ",
     FrequencyResponseReplyBytes, files::FrequencyResponseCapture, files::SingleFrequencyResponseCapture},
    {TestKind::ThirdHarmonic, "D3O4CP-10dBLLSB", CommandPauseMs, MeasurementEnd::ServiceRequestThenStop, "TLCP+20dB",
     ValueListReplyBytes, files::ThirdHarmonicCapture, files::SingleThirdHarmonicCapture},
    {TestKind::MaximumOutput, "MLCP0dBLLCP1.0kHzSB", CommandPauseMs, MeasurementEnd::ServiceRequestThenStop,
     "BLCP+20dB", ValueListReplyBytes, files::MaximumOutputCapture, nullptr},
    {TestKind::SpectralNoise, "NSLTF3W3CP20HZLLSB", CommandPauseMs, MeasurementEnd::ServiceRequestStopAtOnceThenHalt,
     "BLCP20.0kHz", ValueListReplyBytes, files::SpectralNoiseCapture, files::SingleSpectralNoiseCapture},
    {TestKind::FlutterWow, "FLCP0.5HzLLF3W3SB", CommandPauseMs, MeasurementEnd::ServiceRequestHaltThenStop,
     "BLCP200Hz", ValueListReplyBytes, files::FlutterWowCapture, nullptr},
    {TestKind::Dropout, "DOW3SB", CommandPauseMs, MeasurementEnd::FixedTimeHaltThenStop, "BLCP220SEC",
     ValueListReplyBytes, files::DropoutCapture, files::SingleDropoutCapture},
}};

} // namespace

// Matches on the kind field, so the order of the rows is free. The reference stays valid for the
// whole program.
const MeasurementKind& measurementKind(TestKind kind) {
    for (const MeasurementKind& entry : MeasurementKinds)
        if (entry.kind == kind) return entry;
    throw std::logic_error("unknown test kind");
}

} // namespace qvn
