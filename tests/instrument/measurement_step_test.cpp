/*
 * Runs measurement steps on a simulated bench and compares the complete log of delays and bus
 * operations with expected lists. An expected log is put together from a shared prologue, the
 * level set-up and the lines of the test kind, so a changed delay or a swapped operation fails the
 * comparison. Further tests inject a bus failure to see where the step stops, and check which
 * kinds leave graphics mode.
 */
#include "instrument/measurement_step.h"

#include "instrument/bench_station.h"
#include "support/case_name.h"
#include "support/test_kind_case_name.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

using test::BenchStation;
using test::operator+;
using Lines = std::vector<std::string>;

// The log up to the level set-up, the same for the five kinds in the table. Order and delays are
// part of the expectation, since the whole list is compared for equality.
const Lines Prologue{"delay 2000", "out 4 B200000", "delay 2000", "out 4 B000000", "delay 1000", "clear 4",
                     "delay 2000", "local 4",       "delay 1000", "remote 4",      "delay 2000", "out 4 B100100",
                     "delay 2000", "out 4 B000000", "delay 1000", "clear 28",      "delay 2000", "local 28",
                     "delay 1000", "remote 28"};

struct StepCase {
    const char* name;
    TestKind kind;
    Lines measurement; // from the measurement command to the final local of "28"
    const char* capture;
    const char* readOut;
};

// Begins with its own delay, so it can be appended straight after a poll or an "out 28 ST".
// SpectralNoise spells its lines out instead, because its B200000 follows the poll without a delay
// and its ST comes after the transport codes.
const Lines StopTransport{"delay 2000", "out 4 B200000", "delay 2000", "out 4 B000000"};

// Builds the six closing lines of a step: the command that selects the reply, a read of at most
// 500 bytes and the return of "28" to local.
Lines readOut(const std::string& command) {
    return {"delay 1000", "out 28 " + command, "delay 1000", "enter 28 500", "delay 2000", "local 28"};
}

class MeasurementStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(MeasurementStepTest, RunsItsRowInOrderWithItsDelaysAndKeepsTheReplyExactly) {
    BenchStation station(test::fixedRepliesScenario());
    EXPECT_EQ(runMeasurementStep(*station, GetParam().kind), StepEnd::Completed);
    // The level command is AT2.8dB for every kind here, SpectralNoise included, whereas a single
    // run of SpectralNoise expects AT4.8dB.
    EXPECT_EQ(station.operations(), Prologue + test::levelSetUpLines("AT2.8dB") + GetParam().measurement);
    // The scenario answers by command, so the capture must hold the reply to the read-out command
    // and not the one to an earlier command.
    EXPECT_EQ(test::readFile(station.dir() / GetParam().capture), test::fixedReply(GetParam().readOut));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MeasurementStepTest,
    ::testing::Values(
        StepCase{"ThirdHarmonic", TestKind::ThirdHarmonic,
                 Lines{"delay 2000", "out 28 D3O4CP-10dBLLSB", "poll 28"} + StopTransport + readOut("TLCP+20dB"),
                 "nsgrax.qvn", "TLCP+20dB"},
        StepCase{"MaximumOutput", TestKind::MaximumOutput,
                 Lines{"delay 2000", "out 28 MLCP0dBLLCP1.0kHzSB", "poll 28"} + StopTransport + readOut("BLCP+20dB"),
                 "mograx.qvn", "BLCP+20dB"},
        StepCase{"SpectralNoise", TestKind::SpectralNoise,
                 Lines{"delay 2000", "out 28 NSLTF3W3CP20HZLLSB", "poll 28", "out 4 B200000", "delay 2000",
                       "out 4 B000000", "delay 2000", "out 28 ST"} +
                     readOut("BLCP20.0kHz"),
                 "sngrax.qvn", "BLCP20.0kHz"},
        StepCase{"FlutterWow", TestKind::FlutterWow,
                 Lines{"delay 2000", "out 28 FLCP0.5HzLLF3W3SB", "poll 28", "delay 2000", "out 28 ST"} +
                     StopTransport + readOut("BLCP200Hz"),
                 "flgrax.qvn", "BLCP200Hz"},
        // Not awaited through a service request, and never polled.
        StepCase{"Dropout", TestKind::Dropout,
                 Lines{"delay 2000", "out 28 DOW3SB", "delay 240000", "out 28 ST"} + StopTransport +
                     readOut("BLCP220SEC"),
                 "dpgrax.qvn", "BLCP220SEC"}), test::CaseName{});

TEST(MeasurementStepFailureTest, AFailedClearOfTheTransportEndsTheStepBeforeItsStartCode) {
    BenchStation station(R"({"failures": [{"op": "gpibClear", "addr": "4", "nth": 1}]})");
    EXPECT_EQ(runMeasurementStep(*station, TestKind::ThirdHarmonic), StepEnd::BusFailure);
    // A failed operation is logged with " failed" appended and nothing may follow it. The log
    // therefore ends at the sixth entry of Prologue, well before "out 4 B100100".
    EXPECT_EQ(station.operations(),
              (Lines{"delay 2000", "out 4 B200000", "delay 2000", "out 4 B000000", "delay 1000", "clear 4 failed"}));
    EXPECT_FALSE(std::filesystem::exists(station.dir() / "nsgrax.qvn"));
}

TEST(MeasurementStepFailureTest, AFailedClosingCodeEndsTheStepBeforeTheReadOut) {
    // The second "B200000" of the step is the first of its closing codes.
    BenchStation station(R"({"failures": [{"op": "gpibOutput", "addr": "4", "data": "B200000", "nth": 2}]})");
    EXPECT_EQ(runMeasurementStep(*station, TestKind::FlutterWow), StepEnd::BusFailure);
    const Lines operations = station.operations();
    EXPECT_EQ(operations.back(), "out 4 B200000 failed");
    // An index of -1 means the line is absent, so the reply was not even asked for.
    EXPECT_EQ(test::indexOf(operations, "out 28 BLCP200Hz"), -1);
}

struct ScreenCase {
    TestKind kind;
    bool textModeAfter;
};

class MeasurementStepScreenTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(MeasurementStepScreenTest, OnlyThirdHarmonicAndMaximumOutputSwitchBackToText) {
    BenchStation station;
    // Graphics mode is set first, so that a text screen afterwards can only come from the step
    // itself.
    station->display().setGraphicsMode();
    // The result is left unchecked because this test is about the screen alone.
    runMeasurementStep(*station, GetParam().kind);
    EXPECT_EQ(station->display().inGraphics(), !GetParam().textModeAfter);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MeasurementStepScreenTest,
                         ::testing::Values(ScreenCase{TestKind::ThirdHarmonic, true},
                                           ScreenCase{TestKind::MaximumOutput, true},
                                           ScreenCase{TestKind::SpectralNoise, false},
                                           ScreenCase{TestKind::FlutterWow, false},
                                           ScreenCase{TestKind::Dropout, false}), [](const auto& info) { return test::testKindCaseName(info.param.kind); });

} // namespace
} // namespace qvn
