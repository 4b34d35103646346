#pragma once
// The value-list reductions: third harmonic distortion, maximum output,
// spectral noise, flutter and wow and dropouts. Each turns its capture into a
// value file (every field as received, with its unit suffix) and a curve file
// (the non-empty fields, points without data at zero).
#include "core/test_kind.h"

#include <string>
#include <string_view>

namespace qvn {

// Reduces the capture of `kind` (single: the single test's capture; only
// ThirdHarmonic, SpectralNoise and Dropout have one). Throws WorkingFileFailure
// when one of its files cannot be read or written, std::invalid_argument for a
// kind without such a reduction.
void reduceValueList(TestKind kind, bool single);

// The two files' contents for a capture's content, as the reduction writes
// them (for installation data made from a reply text).
struct ValueListTexts {
    std::string values;
    std::string curve;
};
ValueListTexts reduceValueListText(TestKind kind, bool single, std::string_view capture);

} // namespace qvn
