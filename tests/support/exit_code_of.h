#pragma once
// The exit code a piece of the program ends the program with, for tests.
#include "platform/program_exit.h"

namespace qvn::test {

inline constexpr int NoProgramExit = -1;
inline constexpr int KeyScriptExhausted = 3;

// Runs `body`; the code of the ProgramExit it throws, NoProgramExit when it returns.
template <typename Body> int exitCodeOf(Body&& body) {
    try {
        body();
    } catch (const ProgramExit& e) {
        return e.code();
    }
    return NoProgramExit;
}

} // namespace qvn::test
