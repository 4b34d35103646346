/*
 * Checks how a roll is rejected: the operator gets a message on the text screen, the transport is
 * stopped and released, and an exception carrying the measurement command ends the program with
 * exit code 0. If a bus operation fails on the way, the function returns normally instead of
 * throwing, so callers have to cope with both endings. The failure cases reuse the successful log
 * and cut it at the operation that fails.
 */
#include "instrument/reject_roll.h"

#include "instrument/bench_station.h"
#include "instrument/untestable_roll.h"
#include "shell/run_failure_exit.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

using test::BenchStation;
using Lines = std::vector<std::string>;

// The complete log of a successful rejection. FailureCase counts into this list, so adding or
// removing an entry shifts the numbers in the table below.
const Lines Rejection{"delay 2000", "out 4 B200000", "delay 2000", "out 4 B000000",
                      "delay 1000", "clear 4",       "delay 2000", "local 4"};

constexpr const char* Measurement = "FRCP40HzLLW1O3SB";

TEST(RejectRollTest, TellsTheOperatorStopsTheTransportAndEndsWithExitCodeZero) {
    BenchStation station;
    station->display().setGraphicsMode();
    ::testing::internal::CaptureStdout();
    try {
        rejectRoll(*station, Measurement);
        // Reached only when rejectRoll returns, which it must not do while the bus works.
        FAIL() << "the program went on";
    } catch (const UntestableRoll& rejected) {
        EXPECT_EQ(rejected.command(), Measurement);
        EXPECT_EQ(programExitFor(rejected).code(), 0);
    }
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(station->display().inGraphics());
    const std::string screen = test::screenText(*station);
    for (const char* text : {"                    This roll film is not testable!",
                             "           If this roll has a tone on it, degause the roll twice.",
                             "           Then, start the test from the beginning - again!  If this ",
                             "         message appears for a second time, this roll may not be testable."})
        EXPECT_NE(screen.find(text), std::string::npos) << text;
    EXPECT_EQ(station.operations(), Rejection);
}

struct FailureCase {
    const char* name;
    const char* failure;
    // Delays count as operations too: 4 covers two delays and two outputs, which makes "out 4
    // B000000" the one that fails.
    size_t operationsDone; // of Rejection, the failed one included
};

class RejectRollFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RejectRollFailureTest, ReturnsAtTheFirstFailedOperation) {
    BenchStation station(std::string(R"({"failures": [)") + GetParam().failure + "]}");
    ::testing::internal::CaptureStdout();
    EXPECT_NO_THROW(rejectRoll(*station, Measurement));
    ::testing::internal::GetCapturedStdout();
    // Takes the first operationsDone entries and marks the last as failed. For "Clear" that is six
    // entries, ending in "clear 4 failed", with the delay and the local after it left out.
    Lines expected(Rejection.begin(), Rejection.begin() + static_cast<long>(GetParam().operationsDone));
    expected.back() += " failed";
    EXPECT_EQ(station.operations(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, RejectRollFailureTest,
    ::testing::Values(FailureCase{"Stop", R"({"op": "gpibOutput", "data": "B200000", "nth": 1})", 2},
                      FailureCase{"Release", R"({"op": "gpibOutput", "data": "B000000", "nth": 1})", 4},
                      FailureCase{"Clear", R"({"op": "gpibClear", "addr": "4", "nth": 1})", 6},
                      FailureCase{"Local", R"({"op": "gpibLocal", "addr": "4", "nth": 1})", 8}), test::CaseName{});

} // namespace
} // namespace qvn
