#include "platform/gpib/replay/replay_bus.h"

#include "platform/program_exit.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qvn::replay {
namespace {

// A start, a transport code, a measurement with three polls before its request, the
// poll byte and a read-out: what a short recording holds, with the lines it ignores.
const std::string kTrace = R"({"t":0,"op":"gpibStart","result":0}
{"t":0,"op":"delayMs","ms":1000}
{"t":1000,"op":"gpibOutput","addr":"4","options":129,"data":"B100100","result":0}
{"t":1000,"op":"gpibStatus","status":0,"result":0,"count":3}
{"t":1015,"op":"progress","text":"Audio test set measuring"}
{"t":1015,"op":"gpibStatus","status":6,"result":0}
{"t":1015,"op":"gpibSerialPoll","addr":"28","status":[65],"result":0}
{"t":1015,"op":"gpibEnter","addr":"28","max":5,"data":"LT,+0","result":6}
)";

class ReplayBusTest : public ::testing::Test {
protected:
    void SetUp() override { test::writeFile(path, kTrace); }
    void TearDown() override { ::unsetenv(ReplayBus::kResumeVariable); } // every bus sets it when it goes
    test::ScopedStationDirectory dir;
    std::string path = (dir.path() / "trace.jsonl").string();
    std::vector<std::string> messages;
    ReplayBus::Reporter report = [this](const std::string& message) { messages.push_back(message); };

    static int sendCode(GpibBus& bus, std::string_view code) {
        return bus.gpibOutput(0, "4", 0x81, code.data(), code.size());
    }
    static std::string endMessage(const std::function<void()>& call) {
        try {
            call();
        } catch (const ProgramExit& exit) {
            EXPECT_EQ(exit.code(), 4);
            return exit.message();
        }
        return "no end";
    }
};

TEST_F(ReplayBusTest, AnswersEveryCallWithWhatWasRecorded) {
    ReplayBus bus(readRecording(path), report);
    uint16_t version = 0;
    EXPECT_EQ(bus.gpibStart(version), 0);
    EXPECT_EQ(sendCode(bus, "B100100"), 0);
    uint8_t status = 0xFF;
    for (int poll = 0; poll < 3; ++poll) {
        EXPECT_EQ(bus.gpibStatus(0, status), 0);
        EXPECT_EQ(status, 0);
    }
    EXPECT_EQ(bus.gpibStatus(0, status), 0);
    EXPECT_EQ(status, 6);
    uint8_t poll[36] = {};
    EXPECT_EQ(bus.gpibSerialPoll(0, "28", poll), 0);
    EXPECT_EQ(poll[0], 0x41);
    char reply[8] = {};
    size_t received = 0;
    EXPECT_EQ(bus.gpibEnter(0, "28", 0x81, 5, received, reply), 6);
    EXPECT_EQ(std::string(reply, received), "LT,+0");
}

TEST_F(ReplayBusTest, OtherCallEndsTheProgramNamingBothAndTheLine) {
    ReplayBus bus(readRecording(path), report);
    uint16_t version = 0;
    bus.gpibStart(version);
    EXPECT_EQ(endMessage([&] { sendCode(bus, "B200000"); }),
              "replay differs at operation 2: expected gpibOutput 4 options 129 \"B100100\" (line 3 of " + path +
                  "), got gpibOutput 4 options 129 \"B200000\"");
}

TEST_F(ReplayBusTest, CallPastTheEndOfTheRecordingEndsTheProgram) {
    test::writeFile(path, kTrace.substr(0, kTrace.find("{\"t\":1000,\"op\":\"gpibStatus\"") + 20));
    const Recording recording = readRecording(path);
    EXPECT_TRUE(recording.cutOff);
    ReplayBus bus(recording, report);
    uint16_t version = 0;
    bus.gpibStart(version);
    sendCode(bus, "B100100");
    uint8_t status = 0;
    EXPECT_EQ(endMessage([&] { bus.gpibStatus(0, status); }),
              "replay differs at operation 3: expected the end of the recording (the last line of " + path +
                  " is cut off), got gpibStatus");
}

TEST_F(ReplayBusTest, RunAfterAWarmRestartGoesOnWhereTheLastOneStopped) {
    {
        ReplayBus bus(readRecording(path), report);
        uint16_t version = 0;
        bus.gpibStart(version);
        sendCode(bus, "B100100");
        uint8_t status = 0;
        bus.gpibStatus(0, status);
    }
    const char* left = std::getenv(ReplayBus::kResumeVariable);
    ASSERT_NE(left, nullptr);
    EXPECT_STREQ(left, "3");
    ReplayBus resumed(readRecording(path), report, 3);
    uint8_t status = 0xFF;
    EXPECT_EQ(resumed.gpibStatus(0, status), 0);
    EXPECT_EQ(resumed.gpibStatus(0, status), 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(resumed.gpibStatus(0, status), 0);
    EXPECT_EQ(status, 6);
}

TEST_F(ReplayBusTest, RunThatStopsWhereTheRecordingGoesOnIsReportedWhenTheBusGoes) {
    {
        ReplayBus bus(readRecording(path), report);
        uint16_t version = 0;
        bus.gpibStart(version);
        sendCode(bus, "B100100");
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "replay: this run stops after operation 2, where the recording goes on with gpibStatus "
                           "(line 4 of " + path + ")");
}

TEST_F(ReplayBusTest, RunThatStopsAtARecordedRestartOrAfterADifferenceIsNotReportedAgain) {
    std::string restarted = kTrace;
    restarted.insert(restarted.find("{\"t\":1000,\"op\":\"gpibStatus\""), "{\"t\":1000,\"op\":\"warmRestart\"}\n");
    test::writeFile(path, restarted);
    {
        ReplayBus bus(readRecording(path), report);
        uint16_t version = 0;
        bus.gpibStart(version);
        sendCode(bus, "B100100"); // the recording restarts the program here
    }
    EXPECT_TRUE(messages.empty());
    { ReplayBus resumedAndEndedAtOnce(readRecording(path), report, 2); }
    EXPECT_EQ(messages.size(), 1u) << "the run after the restart did not go on";
    messages.clear();
    {
        ReplayBus bus(readRecording(path), report);
        endMessage([&] { sendCode(bus, "B200000"); });
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReplayBusTest, BrokenLineInsideTheRecordingIsRefusedWithItsNumber) {
    test::writeFile(path, "{\"t\":0,\"op\":\"gpibStart\",\"result\":0}\nnot json\n{\"t\":0,\"op\":\"delayMs\"}\n");
    try {
        readRecording(path);
        FAIL() << "a broken trace was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "replay trace " + path + " line 2: not a JSON object with an \"op\"");
    }
    test::writeFile(path, "{\"t\":0,\"op\":\"gpibEnter\",\"addr\":\"28\",\"result\":0}\n");
    EXPECT_THROW(readRecording(path), std::runtime_error); // no max, no reply
    EXPECT_THROW(readRecording((dir.path() / "missing.jsonl").string()), std::runtime_error);
}

} // namespace
} // namespace qvn::replay
