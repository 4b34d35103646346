#pragma once
// A notice the operator reads in passing, without a key, so that the key after
// it keeps its meaning: where a print went, that a report was written, what a
// check before a test found worth knowing.
#include "core/station.h"

#include <string>

namespace qvn {

// How long a notice in passing stays: long enough to read a line, short enough not to hold anybody up.
inline constexpr uint32_t NoticeInPassingMs = 2500;

// Over the foot of the graphics screen on show, or on the text screen's last rows,
// wrapped inside the screen; then held for reading (Station::holdForReading).
void showInPassing(Station& station, const std::string& notice);

} // namespace qvn
