#pragma once
// Reading the audio test set's reply and keeping it in its capture file.
#include "instrument/bench_control.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qvn {

// Waits 1000 ms, then reads at most maxBytes from "28" into a zeroed buffer one byte
// larger; the result of the read is ignored. Returns the reply up to its first NUL.
std::string readReply(BenchControl& bench, size_t maxBytes);

// Creates (or replaces) the capture file with exactly the reply text.
// Throws WorkingFileFailure (NotCreated) when the file cannot be created.
void writeCapture(const std::string& fileName, std::string_view reply);

} // namespace qvn
