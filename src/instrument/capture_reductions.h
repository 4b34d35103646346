#pragma once
// Hands the captures of a finished run to the reductions.
#include "core/test_kind.h"

namespace qvn {

// The six reductions of the automatic test: frequency response, third harmonic,
// maximum output, spectral noise, flutter and wow, dropouts.
void reduceAutomaticTest();

// The single reduction that follows a single run of kind.
void reduceSingleTest(TestKind kind);

} // namespace qvn
