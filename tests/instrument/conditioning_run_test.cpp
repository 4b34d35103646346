/*
 * Runs the conditioning sequence on the simulated bench and compares the whole bus trace, delays
 * included, with an expected list. completeRun() builds that list, and the tests use it as it
 * stands or with its first line changed. The failure tests name one call in the scenario that is
 * to fail, then check how far the trace got and which outcome came back.
 */
#include "instrument/conditioning_run.h"

#include "instrument/bench_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

using test::BenchStation;
using Lines = std::vector<std::string>;

// Two codes lead in, 25 cycles send two each and three close the run: 2 + 50 + 3 = 55. The delays
// add up to 6 s + 25 * 10 s + 8 s = 264 s.
Lines completeRun() {
    Lines lines{"start", "init", "remote 4", "out 4 B100200 85h", "delay 5000", "out 4 B200200 85h", "delay 1000"};
    for (int cycle = 0; cycle < 25; ++cycle)
        lines.insert(lines.end(), {"out 4 B100200 85h", "delay 5000", "out 4 B400400 85h", "delay 5000"});
    lines.insert(lines.end(), {"out 4 B400400 85h", "delay 6000", "out 4 B200000 85h", "out 4 B000000 85h",
                               "delay 2000", "local 4"});
    return lines;
}

TEST(ConditioningRunTest, SendsItsFiftyFiveCodesOverTwoHundredSixtyFourSecondsAndRestoresTheScreen) {
    BenchStation station;
    // Lies where the announcement will be written, so the last check fails unless the run puts
    // back what it covered.
    station->console().putText("menu text", 0x07, 6, 19);
    EXPECT_EQ(runConditioning(*station), Outcome::ShowMenu);
    const Lines operations = station.operations();
    EXPECT_EQ(operations, completeRun());
    EXPECT_EQ(std::count_if(operations.begin(), operations.end(), [](const std::string& l) { return l.starts_with("out 4"); }),
              55);
    EXPECT_EQ(station.delayedMs(), 264000u);
    EXPECT_EQ(test::screenRow(*station, 6).substr(19, 9), "menu text");
}

TEST(ConditioningRunTest, AFailedStartOfTheDriverIsNotLookedAt) {
    BenchStation station(R"({"failures": [{"op": "gpibStart", "nth": 1}]})");
    EXPECT_EQ(runConditioning(*station), Outcome::ShowMenu);
    Lines expected = completeRun();
    expected.front() = "start failed";
    EXPECT_EQ(station.operations(), expected);
}

TEST(ConditioningRunTest, AFailedCodeEndsTheRunWithTheAnnouncementStillShown) {
    // B400400 goes out once per cycle, so its tenth sending is the second code of the tenth cycle.
    BenchStation station(R"({"failures": [{"op": "gpibOutput", "addr": "4", "data": "B400400", "nth": 10}]})");
    EXPECT_EQ(runConditioning(*station), Outcome::EndProgram);
    const Lines operations = station.operations();
    EXPECT_EQ(operations.back(), "out 4 B400400 85h failed");
    EXPECT_EQ(test::indexOf(operations, "local 4"), -1);
    EXPECT_EQ(test::screenRow(*station, 6).substr(19, 41), "Rock and Roll Program is NOW in progress!");
    EXPECT_EQ(test::screenRow(*station, 7).substr(19, 41), "     Estimated Time: 2 min. 45 sec.      ");
    // The text is 41 characters wide from column 19, so these are the first cell of its upper line
    // and the last cell of its lower line.
    EXPECT_EQ(test::attributeAt(*station, 6, 19), 15);
    EXPECT_EQ(test::attributeAt(*station, 7, 59), 15);
}

TEST(ConditioningRunTest, AFailedBoardInitialisationSendsNothing) {
    BenchStation station(R"({"failures": [{"op": "gpibInitBoard", "nth": 1}]})");
    EXPECT_EQ(runConditioning(*station), Outcome::EndProgram);
    EXPECT_EQ(station.operations(), (Lines{"start", "init failed"}));
}

} // namespace
} // namespace qvn
