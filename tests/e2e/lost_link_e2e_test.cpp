// The real binary with a bench whose link goes down in the middle of a run:
// the reason stays on the screen until a key and the program ends with the
// code of a stopped test, never the code of key 7.
#include "e2e/automatic_test_run.h"
#include "support/case_name.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qvn {
namespace {

constexpr int TestStoppedCode = 5;

struct LostLinkCase {
    const char* name;
    std::string keys;    // up to the operation that finds the link gone
    const char* failure; // the scenario's failure: that operation reports the link down
    const char* reason;  // in the one line on the screen and on standard error
};

class LostLink : public ::testing::TestWithParam<LostLinkCase> {};

TEST_P(LostLink, StopsTheRunWithTheReasonKeptOnScreen) {
    const LostLinkCase& c = GetParam();
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    test::writeFile("lost.json", std::string(R"({"failures":[)") + c.failure + "]}");
    const auto run = test::runHeadless(dir.path(), c.keys + "7", "sim:lost.json");

    EXPECT_EQ(run.exitCode, TestStoppedCode) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(std::string("Test stopped: ") + c.reason), std::string::npos) << run.err;
    const std::string screen = test::readFile(test::dumpPath(test::keyCount(c.keys) + 1, "txt"));
    EXPECT_NE(screen.find(std::string("Test stopped: ") + c.reason), std::string::npos) << screen;
    EXPECT_NE(screen.find("Press a key to go on"), std::string::npos) << screen;
    const auto operations = test::operationsOf(run);
    EXPECT_EQ(std::count(operations.begin(), operations.end(), "warmRestart"), 0) << "the test went on";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LostLink,
    ::testing::Values(
        LostLinkCase{"AutomaticTestReadingAReply", test::automaticTestKeys(),
                     R"({"op":"gpibEnter","addr":"28","result":7})", "the link to the GPIB bus is down (gpibEnter 28)"},
        LostLinkCase{"AutomaticTestWaitingForTheMeasurement", test::automaticTestKeys(),
                     R"({"op":"gpibStatus","nth":3,"result":7})", "the link to the GPIB bus is down (gpibStatus)"},
        LostLinkCase{"ConditioningRun", "3", R"({"op":"gpibOutput","addr":"4","nth":4,"result":7})",
                     "the link to the GPIB bus is down (gpibOutput 4)"}),
    test::CaseName{});

} // namespace
} // namespace qvn
