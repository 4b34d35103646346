#pragma once
// "assurance.toml" in the station directory: the reference rolls with their
// accepted figures, how far a reference's figure may move (tighter than the
// production limits), how often the station must be verified, and the date
// each instrument on the bus is next due for calibration.
#include "measurement/verdict.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qvn {

inline constexpr const char* AssuranceFileName = "assurance.toml";
inline constexpr int AssuranceFileVersion = 1;
inline constexpr double DefaultVerificationIntervalHours = 8;

// A roll kept to check the station, identified like any roll, with the
// figures the accepted test of it measured (export column -> number).
struct ReferenceRoll {
    std::string oxideBatch; // empty: any batch
    std::string coater;     // empty: any coater
    std::string rollNumber;
    int64_t acceptedRecord = 0;
    std::vector<std::pair<std::string, double>> figures;
};

// An instrument on the GPIB bus and the last day its calibration holds.
struct InstrumentCalibration {
    std::string device; // "audio_test_set"
    int address = 0;
    int year = 0, month = 0, day = 0;
};

struct AssuranceSettings {
    double verificationIntervalHours = DefaultVerificationIntervalHours;
    // How far each measurement's figures may lie from the reference's, in the figures' units; none: not checked.
    std::array<std::optional<double>, MeasurementCount> tolerances{};
    std::vector<InstrumentCalibration> calibrations;
    std::vector<ReferenceRoll> references;
};

struct AssuranceReading {
    AssuranceSettings settings;
    std::string problem; // "assurance.toml line 4, column 2: ..."; empty when read (or not there)
};

AssuranceReading parseAssurance(std::string_view text);
// The station directory's file; a directory without one has no references and no calibration dates.
AssuranceReading readAssuranceFile(const std::filesystem::path& dir);

// The reference the roll is, or none.
const ReferenceRoll* referenceFor(const AssuranceSettings& settings, std::string_view oxideBatch,
                                  std::string_view coater, std::string_view rollNumber);

// The tolerance key of a measurement: "frequency_response_db", ...
std::string_view toleranceKey(TestKind measurement);

// What `init` writes: every setting with its default, commented.
extern const char* const DefaultAssuranceText;

} // namespace qvn
