#pragma once
// The tolerance band of one key figure by the limits a test is judged
// by: the production limits are written relative to the master (or as
// maxima), so the band of a figure is that of the master's value.
#include "assurance/process_capability.h"
#include "verdict/limits.h"

#include <optional>
#include <string_view>

namespace qvn {

// The band of the figure named `column` ("fr_16.5kHz", "mo_compression_10000Hz",
// "sn_ratio", "dp_total"); a side the limits do not bound, or that needs a
// master value there is none of, is open.
ToleranceBand figureBand(const Limits& limits, std::string_view column, std::optional<double> master);

} // namespace qvn
