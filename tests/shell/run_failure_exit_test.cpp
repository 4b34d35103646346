/*
 * Turns the failures that can stop a run into program exits. programExitFor maps the exception to
 * a code and message, and runEndingTheProgramOnFailure runs a callable, returns its outcome, and
 * ends the process with that code when one of the two known failures is thrown.
 */
#include "shell/run_failure_exit.h"

#include "support/exit_code_of.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

struct FailureCase {
    WorkingFileFailure::Kind kind;
    const char* message;
};

TEST(RunFailureExit, AWorkingFileFailureEndsWithCodeOneNamingTheFile) {
    // The kind picks the verb and the file name completes the message.
    for (const FailureCase& c : {FailureCase{WorkingFileFailure::Kind::NotOpened, "cannot open frgrax.qvn"},
                                 FailureCase{WorkingFileFailure::Kind::NotCreated, "cannot create frgrax.qvn"}}) {
        const ProgramExit exit = programExitFor(WorkingFileFailure(c.kind, "frgrax.qvn"));
        EXPECT_EQ(exit.code(), 1) << c.message;
        EXPECT_EQ(exit.message(), c.message);
    }
}

TEST(RunFailureExit, AnUntestableRollEndsWithCodeZeroAndNoMessage) {
    // A roll that cannot be tested is no program error, hence code 0.
    const ProgramExit exit = programExitFor(UntestableRoll("FRCP40HzLLW1O3SB"));
    EXPECT_EQ(exit.code(), 0);
    EXPECT_EQ(exit.message(), "");
}

TEST(RunFailureExit, ARunPassesOnItsOutcomeAndEndsTheProgramOnItsFailures) {
    EXPECT_EQ(runEndingTheProgramOnFailure([] { return Outcome::EndProgram; }), Outcome::EndProgram);
    // The lambdas only throw, so they must spell out their Outcome return type; it would otherwise
    // be deduced as void.
    EXPECT_EQ(test::exitCodeOf([] {
                  runEndingTheProgramOnFailure(
                      []() -> Outcome { throw WorkingFileFailure(WorkingFileFailure::Kind::NotCreated, "x.qvn"); });
              }),
              1);
    EXPECT_EQ(test::exitCodeOf([] {
                  runEndingTheProgramOnFailure([]() -> Outcome { throw UntestableRoll("DOW3SB"); });
              }),
              0);
    // Anything else is not the shell's to turn into an exit code.
    EXPECT_THROW(runEndingTheProgramOnFailure([]() -> Outcome { throw std::logic_error("a bug"); }),
                 std::logic_error);
}

} // namespace
} // namespace qvn
