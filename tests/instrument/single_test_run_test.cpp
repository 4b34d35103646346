/*
 * Runs one test on its own, from starting the bus to the reduced result files and the return to
 * the menu. The expected log is a common start, the level set-up and a tail that differs by kind
 * in when the transport is stopped and which devices are cleared or set to local. Other tests
 * check that a bus failure ends the program without a capture, that a capture failure comes after
 * the devices are freed, and that kinds without a single run are refused.
 */
#include "instrument/single_test_run.h"

#include "instrument/bench_station.h"
#include "results/working_file_failure.h"
#include "shell/run_failure_exit.h"
#include "results/working_file_names.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

using test::BenchStation;
using test::operator+;
using Lines = std::vector<std::string>;

// Unlike a step within a series, a single run starts and initialises the bus itself, and sets only
// "4" to remote before the transport codes.
const Lines CommonStart{"start",      "delay 1000",    "init",       "delay 1000",   "remote 4",
                        "delay 2000", "out 4 B100100", "delay 2000", "out 4 B000000"};

struct SingleCase {
    const char* name;
    TestKind kind;
    // Varies by kind, because the level set-up adds an offset that is not the same for all of
    // them.
    const char* levelCommand;
    Lines afterLevelSetUp;
    const char* capture;
    const char* readOut;
};

class SingleTestRunTest : public ::testing::TestWithParam<SingleCase> {};

TEST_P(SingleTestRunTest, RunsItsOwnOrderThenLeavesTheTextScreen) {
    BenchStation station(test::fixedRepliesScenario());
    EXPECT_EQ(runSingleTest(*station, GetParam().kind), Outcome::ShowMenu);
    EXPECT_EQ(station.operations(),
              CommonStart + test::levelSetUpLines(GetParam().levelCommand) + GetParam().afterLevelSetUp);
    EXPECT_EQ(test::readFile(station.dir() / GetParam().capture), test::fixedReply(GetParam().readOut));
    // The names come back as an optional; the ASSERT below stops the test before an empty one is
    // dereferenced.
    const auto reduced = files::singleTestFiles(GetParam().kind);
    ASSERT_TRUE(reduced);
    EXPECT_TRUE(std::filesystem::exists(station.dir() / reduced->curve));
    EXPECT_TRUE(std::filesystem::exists(station.dir() / reduced->values));
    EXPECT_FALSE(station->display().inGraphics());
    // The menu picture must be current again, in keeping with the ShowMenu outcome.
    EXPECT_EQ(station->pictureName(), "Main.pcx");
}

// The tails are not interchangeable. FrequencyResponse reads up to 1515 bytes and stops the
// transport after the read, while the others read 500 and stop it before. FrequencyResponse and
// ThirdHarmonic also clear "4" and set it to local; SpectralNoise and Dropout set only "28" to
// local.
INSTANTIATE_TEST_SUITE_P(
    Runs, SingleTestRunTest,
    ::testing::Values(
        SingleCase{"FrequencyResponse", TestKind::FrequencyResponse, "AT2.8dB",
                   {"out 28 FRCP40HzLLW1O3SB", "poll 28", "delay 1000", "out 28 BLCP20KHZ", "delay 1000",
                    "enter 28 1515", "delay 2000", "out 4 B200000", "delay 2000", "out 4 B000000", "delay 1000",
                    "clear 4", "delay 2000", "local 4", "delay 2000", "local 28"},
                   "frsgrax.qvn", "BLCP20KHZ"},
        SingleCase{"ThirdHarmonic", TestKind::ThirdHarmonic, "AT2.8dB",
                   {"delay 2000", "out 28 D3O4CP-10dBLLSB", "poll 28", "delay 2000", "out 4 B200000", "delay 2000",
                    "out 4 B000000", "delay 1000", "out 28 TLCP+20dB", "delay 1000", "enter 28 500", "delay 1000",
                    "clear 4", "delay 2000", "local 4", "delay 2000", "local 28"},
                   "thsgrax.qvn", "TLCP+20dB"},
        // Its own level offset: 8 dB, so -3.2 gives AT4.8dB.
        SingleCase{"SpectralNoise", TestKind::SpectralNoise, "AT4.8dB",
                   {"delay 2000", "out 28 NSLTF3W3CP20HZLLSB", "poll 28", "out 4 B200000", "delay 2000",
                    "out 4 B000000", "delay 2000", "out 28 ST", "delay 1000", "out 28 BLCP20.0kHz", "delay 1000",
                    "enter 28 500", "delay 2000", "local 28"},
                   "snsgrax.qvn", "BLCP20.0kHz"},
        SingleCase{"Dropout", TestKind::Dropout, "AT2.8dB",
                   {"delay 2000", "out 28 DOW3SB", "delay 240000", "out 28 ST", "delay 2000", "out 4 B200000",
                    "delay 2000", "out 4 B000000", "delay 1000", "out 28 BLCP220SEC", "delay 1000", "enter 28 500",
                    "delay 2000", "local 28"},
                   "dpsgrax.qvn", "BLCP220SEC"}), test::CaseName{});

TEST(SingleTestRunFailureTest, AFailedOperationEndsTheRunWithoutACapture) {
    // B100100 is the first code sent to the transport, so the run breaks off inside CommonStart,
    // before the level set-up and the measurement.
    BenchStation station(R"({"failures": [{"op": "gpibOutput", "addr": "4", "data": "B100100", "nth": 1}]})");
    EXPECT_EQ(runSingleTest(*station, TestKind::ThirdHarmonic), Outcome::EndProgram);
    EXPECT_EQ(station.operations().back(), "out 4 B100100 failed");
    EXPECT_FALSE(std::filesystem::exists(station.dir() / "thsgrax.qvn"));
}

TEST(SingleTestRunFailureTest, FrequencyResponseFreesBothDevicesBeforeItsCaptureCanFail) {
    BenchStation station;
    // A folder in the capture's place: the file cannot be created.
    std::filesystem::create_directory(station.dir() / "frsgrax.qvn");
    try {
        // The run throws rather than returning an Outcome here, so a caller that looks only at the
        // return value misses this ending.
        runSingleTest(*station, TestKind::FrequencyResponse);
        FAIL() << "the run went on without its capture";
    } catch (const WorkingFileFailure& failure) {
        EXPECT_EQ(failure.fileName(), "frsgrax.qvn");
        EXPECT_EQ(programExitFor(failure).code(), 1);
    }
    // Compares everything from the read to the end of the log. The final "local 28" shows that the
    // devices were released although the capture then failed; writing the file earlier would leave
    // the transport running.
    EXPECT_EQ(test::from(station.operations(), "enter 28 1515"),
              (Lines{"enter 28 1515", "delay 2000", "out 4 B200000", "delay 2000", "out 4 B000000", "delay 1000",
                     "clear 4", "delay 2000", "local 4", "delay 2000", "local 28"}));
}

TEST(SingleTestRunFailureTest, KindsWithoutASingleRunAreRefused) {
    BenchStation station;
    EXPECT_THROW(runSingleTest(*station, TestKind::MaximumOutput), std::invalid_argument);
    EXPECT_THROW(runSingleTest(*station, TestKind::FlutterWow), std::invalid_argument);
    // The refusal has to come before the first bus call: not even "start" may be logged.
    EXPECT_TRUE(station.operations().empty());
}

} // namespace
} // namespace qvn
