#pragma once
// The frequency response reduction: turns the test set's sweep reply into the
// cleaned capture, the no-data file, the 101-point curve and the 16 labelled
// levels that the charts and the archive read.
#include <string>
#include <string_view>

namespace qvn {

// Reduces "frgrax.qvn" (single: "frsgrax.qvn") into its four files, in three
// passes: the cleaned capture and the no-data file from the capture, the curve
// from the cleaned capture, the value file from the capture again. Throws
// WorkingFileFailure when one of the files cannot be read or written; files of
// earlier passes then stay as written.
void reduceFrequencyResponse(bool single);

// The four files' contents for a capture's content, as the passes write them
// (for installation data made from a reply text).
struct FrequencyResponseTexts {
    std::string cleanedCapture;
    std::string noData;
    std::string curve;
    std::string values;
};
FrequencyResponseTexts reduceFrequencyResponseText(std::string_view capture);

} // namespace qvn
