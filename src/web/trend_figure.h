#pragma once
// What a trend knows of its key figure beyond the numbers: its name and unit
// from the row table, and the tolerance limits limits.toml sets for it
// beside a test's master (absolute maxima need no master).
#include "verdict/limits.h"

#include <optional>
#include <string>

namespace qvn {

// "frequency response 16.5kHz", "spectral noise signal to noise ratio"; the column name itself for no such figure.
std::string figureTitle(const std::string& figure);
// "dB", "%", "dropouts"; empty for no such figure.
std::string figureUnit(const std::string& figure);

struct ToleranceLimits {
    std::optional<double> lower;
    std::optional<double> upper;
};

// The limits a test's figure was held to: `master` is the master's value of
// the same figure (nullopt when it has none; then only absolute limits).
ToleranceLimits toleranceLimits(const Limits& limits, const std::string& figure, std::optional<double> master);

} // namespace qvn
