/*
 * Translates the exceptions that stop a run into ProgramExit, in two layers. The inner one
 * converts the two known failures, and the outer one logs whatever ProgramExit comes out and
 * passes it on.
 */
#include "shell/run_failure_exit.h"

namespace qvn {

ProgramExit programExitFor(const WorkingFileFailure& failure) {
    // Every kind other than NotOpened counts as a file that could not be created.
    const ExitCode code = failure.kind() == WorkingFileFailure::Kind::NotOpened ? ExitCode::WorkingFileNotOpened
                                                                                 : ExitCode::WorkingFileNotCreated;
    return ProgramExit(code, failure.what());
}

ProgramExit programExitFor(const UntestableRoll&) { return ProgramExit(ExitCode::UntestableRoll); }

Outcome runEndingTheProgramOnFailure(const std::function<Outcome()>& run) {
    try {
        return run();
    } catch (const WorkingFileFailure& failure) {
        throw programExitFor(failure);
    } catch (const UntestableRoll& rejected) {
        throw programExitFor(rejected);
    }
}

Outcome runTestEndingTheProgramOnFailure(Station& station, const std::function<Outcome()>& run) {
    try {
        // The conversion needs its own function: an exception thrown from a handler is not caught
        // by the handlers beside it. This way converted failures and a ProgramExit thrown by the
        // run itself both reach the catch below.
        return runEndingTheProgramOnFailure(run);
    } catch (const ProgramExit& exit) {
        station.events().record("test-stopped", {{"reason", exit.message()}, {"exit_code", exit.code()}},
                                EventSync::Now);
        // A bare throw passes on the same exception, with its code and message unchanged.
        throw;
    }
}

} // namespace qvn
