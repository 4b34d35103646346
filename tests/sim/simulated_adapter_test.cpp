/*
 * Talks to the simulated adapter in the text lines a host would send, and checks its answers along
 * with the state of the bench behind it. Lines beginning with "++" are for the adapter; others go
 * to the device chosen by "++addr". Two models share one bench and clock: the genuine controller,
 * reached through say, and the AR488 clone, reached through tell. Time advances with the service
 * request polls, so the tests are exact and need no waiting.
 */
#include "sim/simulated_adapter.h"

#include "support/case_name.h"

#include <gtest/gtest.h>

namespace qvn::sim {
namespace {

// Declaration order matters here: the adapter is constructed from the bench and the clock, which
// must already exist.
class SimulatedAdapterTest : public ::testing::Test {
protected:
    SimulatedBench bench{parseScenario(R"({"replies": {"BL": "LT,+0.0,-3.2dBm"},
                                           "measurementMs": {"D3O4CP-10dBLLSB": 2000,
                                                             "MLCP0dBLLCP1.0kHzSB": 20030}})")};
    BenchClock clock{BenchClock::Mode::CountingPolls};
    SimulatedAdapter adapter{bench, clock};

    // Splits a line as the adapter expects it: "++addr 28" becomes a command with the text "addr
    // 28", while "BL" is passed on unchanged as device data.
    std::string say(const std::string& text) {
        bool command = text.rfind("++", 0) == 0;
        return adapter.handle({command, command ? text.substr(2) : text});
    }
};

TEST_F(SimulatedAdapterTest, ReadsUpToEoiWithTheChosenEndMarkOnlyWhenAskedFor) {
    say("++addr 28");
    say("BL");
    EXPECT_EQ(say("++read eoi"), "LT,+0.0,-3.2dBm");
    // Once enabled, the end mark (here character 4) follows the last byte of the reply, so a host
    // can see where it ends.
    say("++eot_enable 1");
    say("++eot_char 4");
    say("BL");
    EXPECT_EQ(say("++read eoi"), std::string("LT,+0.0,-3.2dBm\x04"));
    EXPECT_EQ(say("++read eoi"), ""); // nothing more: the host times out
    EXPECT_TRUE(bench.audioTestSet().remote());
    say("++loc");
    EXPECT_FALSE(bench.audioTestSet().remote());
}

// The bench's time moves on as the station's wait pauses: a second a poll at first.
TEST_F(SimulatedAdapterTest, ServiceRequestTimeMovesWithThePollsThatFoundNone) {
    say("++addr 28");
    say("D3O4CP-10dBLLSB");
    EXPECT_EQ(say("++srq"), "0\r\n");
    EXPECT_EQ(say("++spoll 28"), "0\r\n");
    EXPECT_EQ(say("++srq"), "0\r\n");
    EXPECT_EQ(say("++srq"), "1\r\n");
    // The polls at 0 and 1000 ms find nothing and each adds a second; the third finds the request
    // at 2000. The serial poll in between moves no time.
    EXPECT_EQ(clock.nowMs(), 2000u);
    EXPECT_EQ(say("++spoll"), "65\r\n");
    EXPECT_EQ(say("++srq"), "0\r\n");
}

// From the shortest measurement on, 19 ms a poll; the next command begins a new wait.
TEST_F(SimulatedAdapterTest, PollsPastTheShortestMeasurementMoveTimeByNineteenMilliseconds) {
    say("++addr 28");
    say("MLCP0dBLLCP1.0kHzSB");
    // The limit of 100 keeps a request that never comes from looping for ever.
    int empty = 0;
    while (say("++srq") == "0\r\n" && empty < 100) ++empty;
    // Twenty polls of a second reach 20000 ms, still short of 20030. Two more of 19 ms pass
    // through 20019 to 20038, where the next poll finds the request.
    EXPECT_EQ(empty, 20 + 2);
    EXPECT_EQ(clock.nowMs(), 20038u);
    EXPECT_EQ(say("++spoll"), "65\r\n");
    say("D3O4CP-10dBLLSB");
    EXPECT_EQ(say("++srq"), "0\r\n");
    // The new wait starts with a whole second again: 20038 + 1000.
    EXPECT_EQ(clock.nowMs(), 21038u);
}

TEST_F(SimulatedAdapterTest, AbsentDevicesAreSilentAndBadCommandsUnrecognized) {
    // An absent device gives no answer at all, whereas a malformed or out-of-range command gets an
    // error line.
    EXPECT_EQ(say("++spoll 7"), "");
    for (const char* bad : {"++addr 31", "++addr x", "++spoll 99", "++frobnicate", "++eot_char 300"})
        EXPECT_EQ(say(bad), "Unrecognized command\r\n") << bad;
    EXPECT_EQ(say("++ver"), std::string(SimulatedAdapter::kVersion) + "\r\n");
    for (const char* accepted : {"++savecfg 0", "++mode 1", "++eoi 1", "++eos 3", "++read_tmo_ms 500", "++ifc"})
        EXPECT_EQ(say(accepted), "") << accepted;
}

TEST_F(SimulatedAdapterTest, SettingOfTheTerminatorIsReadBack) {
    EXPECT_EQ(say("++eos"), "0\r\n");
    EXPECT_EQ(say("++eos 3"), "");
    EXPECT_EQ(say("++eos"), "3\r\n");
    // The terminator setting ranges up to 3; 4 is refused.
    EXPECT_EQ(say("++eos 4"), "Unrecognized command\r\n");
}

// What a host must not take for granted on a clone.
class Ar488AdapterTest : public SimulatedAdapterTest {
protected:
    // The clone works on the same bench and clock as the inherited adapter, so what one does to a
    // device is visible through the other.
    SimulatedAdapter clone{bench, clock, SimulatedAdapter::Model::Ar488};
    std::string tell(const std::string& text) {
        bool command = text.rfind("++", 0) == 0;
        return clone.handle({command, command ? text.substr(2) : text});
    }
};

TEST_F(Ar488AdapterTest, InterfaceClearLeavesTheDevicesAsTheyWere) {
    tell("++addr 28");
    tell("BL");
    tell("++ifc");
    tell("++eot_enable 1");
    tell("++eot_char 4");
    // The end mark is set after the interface clear, and the reply asked for before it is still
    // read in full.
    EXPECT_EQ(tell("++read eoi"), std::string("LT,+0.0,-3.2dBm\x04")) << "the reply survived the IFC";
    tell("BL");
    // A device clear does discard the waiting reply, unlike the interface clear above.
    tell("++clr");
    EXPECT_EQ(tell("++read eoi"), "");
}

TEST_F(Ar488AdapterTest, AutoSendsNothingToTheBusAndPollOfAddressZeroIsRefused) {
    tell("++addr 4");
    tell("++auto 0");
    // Setting the address and the auto mode touches neither the bus nor the device; only the data
    // line after them puts the transport in remote.
    EXPECT_FALSE(bench.transportController().remote());
    tell("B200000");
    EXPECT_TRUE(bench.transportController().remote());
    EXPECT_EQ(tell("++spoll 0"), "Invalid parameter\r\n"); // the firmware's words
    EXPECT_EQ(tell("++spoll 4"), "0\r\n");
}

TEST_F(Ar488AdapterTest, SavesItsSettingsOnAnySavecfgAndNamesItself) {
    EXPECT_EQ(tell("++ver"), std::string(SimulatedAdapter::kAr488Version) + "\r\n");
    tell("++savecfg 0");
    EXPECT_EQ(clone.eepromWrites(), 1);
    // Each adapter counts its own writes. "++savecfg 0" costs the clone one, but the genuine model
    // none.
    EXPECT_EQ(adapter.eepromWrites(), 0);
    say("++savecfg 0");
    EXPECT_EQ(adapter.eepromWrites(), 0);
}

struct FirmwareAnswer {
    const char* name;
    const char* command;
    const char* clone;   // what the AR488 firmware answers
    const char* genuine; // what the genuine controller answers
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // its raw bytes.
    friend void PrintTo(const FirmwareAnswer& c, std::ostream* out) { *out << c.name; }
};

// The fixture is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in Test a second time.
class Ar488Refusals : public Ar488AdapterTest, public ::testing::WithParamInterface<FirmwareAnswer> {};

// What the firmware refuses, the imitation refuses with the firmware's text; the genuine controller as it does.
TEST_P(Ar488Refusals, AnswerAsTheFirmwareDoes) {
    EXPECT_EQ(tell(GetParam().command), GetParam().clone);
    EXPECT_EQ(say(GetParam().command), GetParam().genuine);
}

// Address 0 separates the two models: the clone refuses it, while the genuine one accepts it as an
// address and stays silent when polling it. Above 30 both refuse, each in its own words.
INSTANTIATE_TEST_SUITE_P(
    Commands, Ar488Refusals,
    ::testing::Values(FirmwareAnswer{"AddressOfTheControllerItself", "++addr 0", "Invalid parameter\r\n", ""},
                      FirmwareAnswer{"AddressAboveThirty", "++addr 31", "Invalid parameter\r\n",
                                     "Unrecognized command\r\n"},
                      FirmwareAnswer{"AddressNotANumber", "++addr x", "Invalid parameter\r\n",
                                     "Unrecognized command\r\n"},
                      FirmwareAnswer{"AddressOfADevice", "++addr 28", "", ""},
                      FirmwareAnswer{"PollOfAddressZero", "++spoll 0", "Invalid parameter\r\n", ""},
                      FirmwareAnswer{"PollAboveThirty", "++spoll 31", "Invalid parameter\r\n",
                                     "Unrecognized command\r\n"},
                      FirmwareAnswer{"PollOfTheTransport", "++spoll 4", "0\r\n", "0\r\n"}),
    test::CaseName{});

TEST_F(Ar488AdapterTest, ControllerModeDropsRenSoEveryDeviceGoesLocal) {
    // Both devices are put in remote first, since otherwise finding them local afterwards would
    // prove nothing.
    tell("++addr 28");
    tell("BL");
    tell("++addr 4");
    tell("B200000");
    ASSERT_TRUE(bench.audioTestSet().remote());
    ASSERT_TRUE(bench.transportController().remote());
    tell("++mode 1");
    EXPECT_FALSE(bench.audioTestSet().remote());
    EXPECT_FALSE(bench.transportController().remote());
    // The genuine controller keeps REN asserted in controller mode.
    say("++addr 4");
    // The clone's mode command has just sent the transport to local, so it must be put in remote
    // again before the genuine model is tried.
    say("B200000");
    say("++mode 1");
    EXPECT_TRUE(bench.transportController().remote());
}

} // namespace
} // namespace qvn::sim
