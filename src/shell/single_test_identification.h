#pragma once
// The identification before a single test: the roll identification screen
// with the single-test title, writing the measurement's own header file.
#include "shell/single_test_next.h"
#include "core/station.h"
#include "core/test_kind.h"

namespace qvn {

// For frequency response, third harmonic distortion, spectral noise and
// dropout. 's' writes the measurement's header file (exit code 1 when it
// cannot be created) and starts its single-test run, a failure the run cannot
// go on from ending the program (run_failure_exit.h); 'b' and any other key
// lead to the main menu, '9' ends the program with exit code 0.
SingleTestNext singleTestIdentification(Station& station, TestKind kind);

} // namespace qvn
