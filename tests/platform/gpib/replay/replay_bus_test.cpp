#include "platform/gpib/replay/replay_bus.h"

#include "platform/program_exit.h"
#include "support/case_name.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <future>
#include <span>
#include <sys/stat.h>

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

struct HostileRecord {
    const char* name;
    std::string line; // the trace's second line, after a gpibStart
    std::string why;  // what the refusal says after "line 2: "
    friend void PrintTo(const HostileRecord& c, std::ostream* out) { *out << c.name; }
};

class ReplayOfHostileRecords : public ReplayBusTest, public ::testing::WithParamInterface<HostileRecord> {};

// A record the station cannot have written is refused before anything is replayed, naming its line.
TEST_P(ReplayOfHostileRecords, AreRefusedNamingTheLine) {
    test::writeFile(path, "{\"t\":0,\"op\":\"gpibStart\",\"result\":0}\n" + GetParam().line + "\n");
    try {
        readRecording(path);
        FAIL() << "taken: " << GetParam().line;
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "replay trace " + path + " line 2: " + GetParam().why);
    }
}

std::string pollWith(size_t bytes, const std::string& addr = "28") {
    std::string status;
    for (size_t i = 0; i < bytes; ++i) status += (i ? ",65" : "65");
    return R"({"t":0,"op":"gpibSerialPoll","addr":")" + addr + R"(","status":[)" + status + R"(],"result":0})";
}

INSTANTIATE_TEST_SUITE_P(
    Records, ReplayOfHostileRecords,
    ::testing::Values(
        HostileRecord{"PollOfOneDeviceWith64Bytes", pollWith(64),
                      "a serial poll of 1 device(s) \"28\" with 64 status bytes"},
        HostileRecord{"PollOfOneDeviceWith200Bytes", pollWith(200),
                      "a serial poll of 1 device(s) \"28\" with 200 status bytes"},
        HostileRecord{"PollOfOneDeviceWith37Bytes", pollWith(37),
                      "a serial poll of 1 device(s) \"28\" with 37 status bytes"},
        HostileRecord{"PollOfTwoDevicesWithOneByte", pollWith(1, "28,4"),
                      "a serial poll of 2 device(s) \"28,4\" with 1 status bytes"},
        HostileRecord{"PollStatusAboveAByte", R"({"t":0,"op":"gpibSerialPoll","addr":"28","status":[321],"result":0})",
                      "\"status\" is 321, not a whole number from 0 to 255"},
        HostileRecord{"PollStatusNegative", R"({"t":0,"op":"gpibSerialPoll","addr":"28","status":[-1],"result":0})",
                      "\"status\" is -1, not a whole number from 0 to 255"},
        HostileRecord{"PollStatusNotAList", R"({"t":0,"op":"gpibSerialPoll","addr":"28","status":65,"result":0})",
                      "\"status\" is not a list of status bytes"},
        HostileRecord{"SrqStatusAboveAByte", R"({"t":0,"op":"gpibStatus","status":262,"result":0})",
                      "\"status\" is 262, not a whole number from 0 to 255"},
        HostileRecord{"SrqPollsCountedZeroTimes", R"({"t":0,"op":"gpibStatus","status":0,"result":0,"count":0})",
                      "\"count\" is 0, not a whole number from 1 to 18446744073709551615"},
        HostileRecord{"ResultAFraction", R"({"t":0,"op":"gpibClear","addr":"4","result":1e300})",
                      "\"result\" is 1e+300, not a whole number from 0 to 2147483647"},
        HostileRecord{"ReadOfMoreThanFourGigabytes",
                      R"({"t":0,"op":"gpibEnter","addr":"28","max":9999999999,"data":"","result":0})",
                      "\"max\" is 9999999999, not a whole number from 0 to 4294967295"}),
    test::CaseName{});

TEST_F(ReplayBusTest, SerialPollIntoABufferShorterThanTheRecordWritesNoFurther) {
    test::writeFile(path, pollWith(2, "28,4") + "\n");
    ReplayBus bus(readRecording(path), report);
    std::array<uint8_t, 3> bytes = {0xAA, 0xAA, 0xAA};
    EXPECT_EQ(bus.gpibSerialPoll(0, "28,4", std::span(bytes).first(1)), 0);
    EXPECT_EQ(bytes, (std::array<uint8_t, 3>{0x41, 0xAA, 0xAA}));
}

TEST_F(ReplayBusTest, FifoOrDirectoryIsRefusedAtOnce) {
    const std::string fifo = (dir.path() / "trace.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Nobody writes into the FIFO: a reader that waited for a writer would never come back.
    auto reading = std::async(std::launch::async, [&] {
        try {
            readRecording(fifo);
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("taken");
    });
    ASSERT_EQ(reading.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "the FIFO hangs the reader";
    EXPECT_EQ(reading.get(), "cannot read the replay trace " + fifo + ": it is not a regular file");
    try {
        readRecording(dir.path().string());
        FAIL() << "a directory was read as a recording";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "cannot read the replay trace " + dir.path().string() + ": it is a directory");
    }
}

} // namespace
} // namespace qvn::replay
