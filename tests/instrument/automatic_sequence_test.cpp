/*
 * Runs the whole test sequence against the simulated bench and judges it by the trace of bus
 * operations and delays, the text printed and the files left in the station directory. runSequence
 * folds the ways a run can end into one Ending. One test follows a complete run in order; the
 * parameterised suite feeds in status bytes and failing calls through scenario JSON and checks how
 * far the run gets. The trace is read after the sequence has ended, so it covers the entire run.
 */
#include "instrument/automatic_sequence.h"

#include "instrument/bench_station.h"
#include "instrument/untestable_roll.h"
#include "platform/program_exit.h"
#include "shell/run_failure_exit.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qvn {
namespace {

using test::BenchStation;
using test::from;
using test::operator+;
using Lines = std::vector<std::string>;

// WarmRestart is the end of a run that got through to its last step, even if a single step on the
// way failed. Returned is a run cut short by a failed call or a timeout, and RejectedRoll one
// stopped by the status byte after a measurement.
enum class Ending { WarmRestart, RejectedRoll, Returned };

// The sequence reports its end either by returning or by throwing, so both are caught here. A
// plain return must carry Outcome::EndProgram. An exception of another type is not caught and
// fails the test that called this.
Ending runSequence(BenchStation& station) {
    try {
        EXPECT_EQ(runTestSequence(*station), Outcome::EndProgram);
        return Ending::Returned;
    } catch (const WarmRestartRequested&) {
        return Ending::WarmRestart;
    } catch (const UntestableRoll& rejected) {
        // A rejected roll is a result and not a program error, so it has to map to exit code 0.
        EXPECT_EQ(programExitFor(rejected).code(), 0);
        return Ending::RejectedRoll;
    }
}

long count(const Lines& lines, const std::string& line) { return std::count(lines.begin(), lines.end(), line); }

TEST(TestSequenceTest, RunsTheWholeTestInOrderAndEndsInAWarmRestart) {
    BenchStation station(test::fixedRepliesScenario());
    ASSERT_EQ(runSequence(station), Ending::WarmRestart);
    const Lines operations = station.operations();

    // The expected opening, up to the start of the second measurement step. Its level command
    // follows from the fixed reply to BL: -3.2 dBm plus the offset of 6.0 gives AT2.8dB. It is
    // compared with the front of the trace, so an extra, missing or reordered line here fails the
    // test.
    const Lines start = Lines{"start",         "delay 1000", "init",         "delay 1000", "remote 4",
                              "delay 2000",    "out 4 B100100", "delay 2000", "out 4 B000000"} +
                        test::levelSetUpLines("AT2.8dB") +
                        Lines{"out 28 FRCP40HzLLW1O3SB", "poll 28", "delay 1000", "out 28 BLCP20KHZ", "delay 1000",
                              "enter 28 1515",
                              // the third-harmonic step begins
                              "delay 2000", "out 4 B200000"};
    EXPECT_EQ(Lines(operations.begin(), operations.begin() + static_cast<long>(start.size())), start);

    // Keeping the texts that end in SB leaves LTACSNSB, which each level set-up sends, and the
    // measurement commands. Read-outs such as BLCP20KHZ and levels such as AT2.8dB drop out. The
    // list then shows six pairs, a level set-up before each measurement.
    Lines measurements;
    for (const std::string& text : station.sent("28"))
        if (text.ends_with("SB")) measurements.push_back(text);
    EXPECT_EQ(measurements, (Lines{"LTACSNSB", "FRCP40HzLLW1O3SB", "LTACSNSB", "D3O4CP-10dBLLSB", "LTACSNSB",
                                   "MLCP0dBLLCP1.0kHzSB", "LTACSNSB", "NSLTF3W3CP20HZLLSB", "LTACSNSB",
                                   "FLCP0.5HzLLF3W3SB", "LTACSNSB", "DOW3SB"}));
    // Six complete level set-ups, each with its 16 s.
    EXPECT_EQ(count(operations, "out 28 AT2.8dB"), 6);
    // RS is the last command of a set-up, so six of them show that none of the six stopped
    // halfway.
    EXPECT_EQ(count(operations, "out 28 RS"), 6);

    // After flutter and wow: the wind code, the five-minute rest, the stop, then the dropout step.
    const long wind = test::indexOf(operations, "out 4 B400000");
    // indexOf gives -1 for a line that is absent. The bound is 2 and not 0 because the next check
    // reads the two lines before this one.
    ASSERT_GE(wind, 2);
    EXPECT_EQ(Lines(operations.begin() + wind - 2, operations.begin() + wind), (Lines{"local 28", "delay 2000"}));
    EXPECT_EQ(Lines(operations.begin() + wind, operations.begin() + wind + 10),
              (Lines{"out 4 B400000", "delay 2000", "out 4 B000000", "delay 300000", "out 4 B200000", "delay 2000",
                     "out 4 B000000", "delay 2000", "out 4 B200000", "delay 2000"}));
    // The wait of four minutes belongs to the dropout step: the case that stops just before that
    // step expects it to be absent.
    EXPECT_EQ(count(operations, "delay 240000"), 1);

    // The end tune's eight notes after the last capture, then the restart.
    EXPECT_EQ(count(from(operations, "playTone"), "playTone"), 8);
    // No such read comes after the first note, so the tune does not overlap the measuring.
    EXPECT_EQ(test::indexOf(from(operations, "playTone"), "enter 28 500"), -1);
    EXPECT_EQ(operations.back(), "warmRestart");
    // The archive is done in text mode; the wait picture then says what became of the test while the tune plays.
    ASSERT_TRUE(station->display().inGraphics());
    const std::vector<ScreenText>& texts = station->display().graphics.texts.texts();
    // The notice is found by its opening words because the rest of the text depends on what
    // happened when the test was stored.
    const auto notice = std::find_if(texts.begin(), texts.end(),
                                     [](const ScreenText& t) { return t.cp437.starts_with("Test finished: "); });
    ASSERT_NE(notice, texts.end());
    // This station has no archive file: the store says why the test is not in it.
    EXPECT_TRUE(notice->cp437.find(" not stored: ") != std::string::npos) << notice->cp437;

    // Pairs a capture file with the read-out command whose reply it must hold.
    struct Capture {
        const char* file;
        const char* readOut;
    };
    // The comparison is byte for byte. The CR LF in the reply to TLCP+20dB and the two values run
    // together in the reply to BLCP20.0kHz must reach the files unaltered, which leaves it to the
    // reductions to cope with them.
    for (const Capture& capture : {Capture{"frgrax.qvn", "BLCP20KHZ"}, Capture{"nsgrax.qvn", "TLCP+20dB"},
                                   Capture{"mograx.qvn", "BLCP+20dB"}, Capture{"sngrax.qvn", "BLCP20.0kHz"},
                                   Capture{"flgrax.qvn", "BLCP200Hz"}, Capture{"dpgrax.qvn", "BLCP220SEC"}})
        EXPECT_EQ(test::readFile(station.dir() / capture.file), test::fixedReply(capture.readOut)) << capture.file;
    // Every capture reduced to its curve and value files.
    for (const char* reduced : {"frline.qvn", "frtest.qvn", "nsline.qvn", "nstext.qvn", "mxline.qvn", "mxtext.qvn",
                                "snline.qvn", "sntext.qvn", "flline.qvn", "fltext.qvn", "dpline.qvn", "dptext.qvn"})
        EXPECT_TRUE(std::filesystem::exists(station.dir() / reduced)) << reduced;
}

TEST(TestSequenceTest, AnEmptyFrequencyResponseReplyStillCreatesItsCapture) {
    BenchStation station(R"({"replies": {"BLCP20KHZ": ""}})");
    ASSERT_EQ(runSequence(station), Ending::WarmRestart);
    // file_size throws for a missing file, so existence is asserted first. An empty reply counts
    // as a capture of 0 bytes and does not stop the sequence.
    ASSERT_TRUE(std::filesystem::exists(station.dir() / "frgrax.qvn"));
    EXPECT_EQ(std::filesystem::file_size(station.dir() / "frgrax.qvn"), 0u);
}

// One bench scenario and what its run must show. Lines in present and absent are looked for
// anywhere in the trace, in no particular order, while lastLine fixes where the run stopped.
struct SequenceCase {
    const char* name;
    const char* scenario;
    Ending ending;
    const char* lastLine; // nullptr: not checked
    Lines present;
    Lines absent;
    // A capture an earlier test left, which the reductions take when a step wrote none.
    const char* olderCapture = nullptr;
};

class TestSequenceScenarioTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(TestSequenceScenarioTest, EndsWhereTheBenchMakesIt) {
    BenchStation station(GetParam().scenario);
    // The file must be there before the run starts. In FailedClearOfTheTransportEndsOnlyThatStep
    // the step ends before its read-out TLCP+20dB, so nsgrax.qvn has to come from here for the run
    // to reach the warm restart.
    if (GetParam().olderCapture) test::writeFile(station.dir() / GetParam().olderCapture, "\"-41.0\"\n");
    ::testing::internal::CaptureStdout();
    const Ending ending = runSequence(station);
    // The capture ends before the expectations below, so that their failure messages are printed
    // and not swallowed with the program's own output.
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(ending, GetParam().ending);
    const Lines operations = station.operations();
    if (GetParam().lastLine) {
        EXPECT_EQ(operations.back(), GetParam().lastLine);
    }
    for (const std::string& line : GetParam().present) EXPECT_NE(test::indexOf(operations, line), -1) << line;
    for (const std::string& line : GetParam().absent) EXPECT_EQ(test::indexOf(operations, line), -1) << line;
    if (ending == Ending::RejectedRoll) {
        EXPECT_EQ(out, "                    This roll film is not testable!\n\n"
                       "           If this roll has a tone on it, degause the roll twice.\n"
                       "           Then, start the test from the beginning - again!  If this \n"
                       "         message appears for a second time, this roll may not be testable.\n");
        // Stepping back nine lines from the end needs at least nine. The tail shows that after the
        // deciding poll nothing more is sent to address 28, and that address 4 gets its two
        // closing codes and is then cleared and set to local.
        ASSERT_GE(operations.size(), 9u);
        EXPECT_EQ(Lines(operations.end() - 9, operations.end()),
                  (Lines{"poll 28", "delay 2000", "out 4 B200000", "delay 2000", "out 4 B000000", "delay 1000",
                         "clear 4", "delay 2000", "local 4"}));
    }
}

// JSON has no hexadecimal, so the status bytes stand in decimal: 64 is 40h, 1 is 01h and 65 is
// 41h. Either bit alone rejects the roll, while both together let the run go on. The failure cases
// differ in reach: a failed board initialisation, frequency response command or stop code after
// the rest ends the sequence, but a failed level set-up or a failed clear of address 4 does not.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, TestSequenceScenarioTest,
    ::testing::Values(
        SequenceCase{"Status40hRejectsTheRoll", R"({"status": {"FRCP40HzLLW1O3SB": 64}})", Ending::RejectedRoll,
                     "local 4", {}, {"out 28 BLCP20KHZ"}},
        SequenceCase{"Status01hRejectsTheRoll", R"({"status": {"FRCP40HzLLW1O3SB": 1}})", Ending::RejectedRoll,
                     "local 4", {}, {"out 28 BLCP20KHZ"}},
        SequenceCase{"Status41hGoesOn", R"({"status": {"FRCP40HzLLW1O3SB": 65}})", Ending::WarmRestart, "warmRestart",
                     {"out 28 BLCP20KHZ"}, {}},
        SequenceCase{"RejectionAfterAMeasurementStep", R"({"status": {"MLCP0dBLLCP1.0kHzSB": 64}})",
                     Ending::RejectedRoll, "local 4", {"out 28 MLCP0dBLLCP1.0kHzSB"}, {"out 28 BLCP+20dB"}},
        SequenceCase{"FailedInitBoardEndsBeforeAnyDeviceIsAddressed",
                     R"({"failures": [{"op": "gpibInitBoard", "nth": 1, "result": 3}]})", Ending::Returned,
                     "init failed", {"start"}, {"remote 4", "out 4 B100100"}},
        // The ninth "B200000": one in each step's prologue and one closing each of the four steps.
        SequenceCase{"FailedStopAfterTheRestEndsBeforeTheDropoutStep",
                     R"({"failures": [{"op": "gpibOutput", "addr": "4", "data": "B200000", "nth": 9}]})",
                     Ending::Returned, "out 4 B200000 failed", {"delay 300000"}, {"out 28 DOW3SB", "delay 240000"}},
        SequenceCase{"FailedClearOfTheTransportEndsOnlyThatStep",
                     R"({"failures": [{"op": "gpibClear", "addr": "4", "nth": 1}]})", Ending::WarmRestart,
                     "warmRestart", {"clear 4 failed", "out 28 MLCP0dBLLCP1.0kHzSB", "out 28 DOW3SB"},
                     {"out 28 D3O4CP-10dBLLSB", "out 28 TLCP+20dB"}, "nsgrax.qvn"},
        SequenceCase{"FailedFrequencyResponseCommandEndsTheSequence",
                     R"({"failures": [{"op": "gpibOutput", "addr": "28", "data": "FRCP40HzLLW1O3SB", "nth": 1}]})",
                     Ending::Returned, "out 28 FRCP40HzLLW1O3SB failed", {}, {}},
        SequenceCase{"FailedLevelSetUpLetsTheSequenceGoOn",
                     R"({"failures": [{"op": "gpibOutput", "addr": "28", "data": "LTACSNSB", "nth": 1}]})",
                     Ending::WarmRestart, "warmRestart", {"out 28 LTACSNSB failed", "out 28 FRCP40HzLLW1O3SB"}, {}}), test::CaseName{});

TEST(TestSequenceTest, ATestSetThatNeverAsksForServiceEndsTheSequenceWithAMessage) {
    StationSettings settings;
    settings.srqTimeoutSeconds = 60;
    // The simulated measurement lasts 3600000 ms, an hour, against a limit of 60 s, so the wait
    // for service has to run out.
    BenchStation station(R"({"measurementMs": {"D3O4CP-10dBLLSB": 3600000}})", settings);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(runSequence(station), Ending::Returned);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "No service request from the audio test set after 60 s\n");
    const Lines operations = station.operations();
    // The unanswered command is the last line: after the timeout the sequence sends nothing more,
    // unlike the rejected roll with its closing codes.
    EXPECT_EQ(operations.back(), "out 28 D3O4CP-10dBLLSB");
    EXPECT_EQ(test::indexOf(operations, "out 28 MLCP0dBLLCP1.0kHzSB"), -1);
}

} // namespace
} // namespace qvn
