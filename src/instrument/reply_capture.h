#pragma once
// Reading the audio test set's reply and keeping it in its capture file.
#include "core/station.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qvn {

// Waits 1000 ms, then reads at most maxBytes from "28" into a zeroed buffer one byte
// larger; the result of the read is ignored. Returns the reply up to its first NUL.
std::string readReply(Station& station, size_t maxBytes);

// Creates (or replaces) the capture file with exactly the reply text.
// Throws ProgramExit (WorkingFileNotCreated) when the file cannot be created.
void writeCapture(const std::string& fileName, std::string_view reply);

} // namespace qvn
