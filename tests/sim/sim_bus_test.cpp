/*
 * Drives the simulated GPIB bus as a station would: start it, send codes to the audio test set at
 * 28 or the transport at 4, wait for a service request, poll, and read the reply. Time is the
 * ManualWaiter's counter, so minutes of measurement cost nothing. A scenario fixes replies,
 * durations, status bytes and failures, and bench() shows the state of the simulated devices
 * behind the bus. Each test builds its own bus and must start it before use.
 */
#include "sim/sim_bus.h"

#include "platform/gpib/gpib_result.h"
#include "platform/gpib/manual_waiter.h"
#include "platform/gpib/service_request_polls.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <span>

namespace qvn::sim {
namespace {

class SimBusTest : public ::testing::Test {
protected:
    ManualWaiter waiter;

    static int send(GpibBus& bus, const char* addr, const std::string& text) {
        return bus.gpibOutput(0, addr, 0x81, text.data(), text.size());
    }
    // Reads from the test set at 28 and returns the result code together with the text.
    static std::pair<int, std::string> enter(GpibBus& bus, size_t max) {
        // The extra zero byte ends the text even when the full maximum arrives, since the string
        // is built up to the first zero.
        std::vector<char> buffer(max + 1, 0);
        size_t received = 0;
        int result = bus.gpibEnter(0, "28", 0x81, max, received, buffer.data());
        return {result, std::string(buffer.data())};
    }
    // Takes the result checks out of the tests. A failed ASSERT leaves only this helper, not the
    // test that called it.
    static void start(GpibBus& bus) {
        uint16_t version = 0;
        ASSERT_EQ(bus.gpibStart(version), 0);
        ASSERT_EQ(bus.gpibInitBoard(0, 3, 0x210, 0x91, 1, 102), 0);
    }
};

TEST_F(SimBusTest, MeasurementRaisesServiceRequestAfterItsTimeAndPollsAs41h) {
    SimBus bus(parseScenario(R"({"measurementMs": {"D3O4CP-10dBLLSB": 4000}})"), waiter);
    start(bus);
    // Starting from 0xFF shows that the zero was really written by the call.
    uint8_t status = 0xFF;
    bus.gpibStatus(0, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(send(bus, "28", "D3O4CP-10dBLLSB"), 0);
    // The waiter's time is taken after the send, so the difference covers the measurement alone.
    uint64_t startedAt = waiter.now;
    test::pollUntilServiceRequested(bus, waiter);
    EXPECT_EQ(waiter.now - startedAt, 4000u);
    uint8_t poll[36] = {};
    EXPECT_EQ(bus.gpibSerialPoll(0, "28", poll), 0);
    // 0x41 is 0x40, the IEEE 488 request-service bit, plus 0x01.
    EXPECT_EQ(poll[0], 0x41);
    // The poll withdraws the request.
    bus.gpibStatus(0, status);
    EXPECT_EQ(status, 0);
}

TEST_F(SimBusTest, ScenarioFixesStatusAndReplies) {
    SimBus bus(parseScenario(R"({"status": {"FRCP40HzLLW1O3SB": 64},
                                 "replies": {"BL": "LT,+0.0,-3.2dBm", "BLCP20KHZ": "+0.1dB 20.0kHz"},
                                 "measurementMs": {"FRCP40HzLLW1O3SB": 10}})"),
               waiter);
    start(bus);
    send(bus, "28", "BL");
    // The reply has 15 characters and so fits in the 16 asked for.
    EXPECT_EQ(enter(bus, 16), std::make_pair(0, std::string("LT,+0.0,-3.2dBm")));
    send(bus, "28", "FRCP40HzLLW1O3SB");
    test::pollUntilServiceRequested(bus, waiter);
    uint8_t poll[36] = {};
    bus.gpibSerialPoll(0, "28", poll);
    // The scenario's 64 (0x40) replaces the usual 0x41, leaving just the request-service bit.
    EXPECT_EQ(poll[0], 64);
    send(bus, "28", "BLCP20KHZ");
    EXPECT_EQ(enter(bus, 1515), std::make_pair(0, std::string("+0.1dB 20.0kHz")));
    // A reply is read once; a second read has nothing to get.
    EXPECT_EQ(enter(bus, 1515).first, gpib::kTimeout);
}

TEST_F(SimBusTest, EmptyReplyTimesOutWithNoData) {
    SimBus bus(parseScenario(R"({"replies": {"BLCP20KHZ": ""}})"), waiter);
    start(bus);
    send(bus, "28", "BLCP20KHZ");
    // An empty scenario reply acts like a silent device: the read times out rather than succeeding
    // with no text.
    EXPECT_EQ(enter(bus, 1515), std::make_pair(gpib::kTimeout, std::string()));
}

TEST_F(SimBusTest, EnterStopsAtTheMaximum) {
    SimBus bus(Scenario{}, waiter);
    start(bus);
    send(bus, "28", "FRCP40HzLLW1O3SB");
    send(bus, "28", "ST");
    send(bus, "28", "BLCP20KHZ");
    auto [result, text] = enter(bus, 100);
    // Reaching the maximum counts as success, although the device had more to say.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(text.size(), 100u);
}

TEST_F(SimBusTest, InjectedFailuresReturnTheirCodeAndHaveNoEffect) {
    SimBus bus(parseScenario(R"({"failures": [
        {"op": "gpibOutput", "addr": "4", "data": "B100100", "nth": 2, "result": 11},
        {"op": "gpibClear", "addr": "4", "nth": 1, "result": 12},
        {"op": "gpibEnter", "addr": "28", "nth": 1, "result": 13}]})"),
               waiter);
    start(bus);
    EXPECT_EQ(send(bus, "4", "B100100"), 0);
    EXPECT_EQ(send(bus, "4", "B200000"), 0);
    // Only calls matching both address and data are counted, so B200000 in between does not count
    // and this is the second match.
    EXPECT_EQ(send(bus, "4", "B100100"), 11);
    EXPECT_EQ(bus.bench().transportController().motion(), TransportMotion::Stopped);
    // The refused code never reached the transport: it holds two codes, and its motion is still
    // the one B200000 left.
    EXPECT_EQ(bus.bench().transportController().codes().size(), 2u);
    // The clear of 28 does not use up the failure meant for address 4, which then strikes once.
    EXPECT_EQ(bus.gpibClear(0, "28"), 0);
    EXPECT_EQ(bus.gpibClear(0, "4"), 12);
    EXPECT_EQ(bus.gpibClear(0, "4"), 0);
    send(bus, "28", "BL");
    // A reply to BL was due, yet the injected failure delivers none of it.
    EXPECT_EQ(enter(bus, 16), std::make_pair(13, std::string()));
}

TEST_F(SimBusTest, AbsentDevicesAndBadListsFail) {
    SimBus bus(Scenario{}, waiter);
    start(bus);
    EXPECT_EQ(send(bus, "5", "B100100"), gpib::kNoListener);
    EXPECT_EQ(bus.gpibClear(0, "9"), gpib::kNoListener);
    EXPECT_EQ(bus.gpibRemote(0, "x"), gpib::kBadArgument);
    // Board 0 is the one that was started; another board number is a bad argument even for a
    // present device.
    EXPECT_EQ(bus.gpibRemote(1, "4"), gpib::kBadArgument);
    uint8_t poll[2] = {0xFF, 0xFF};
    // Device 4 exists and 7 does not. One silent device makes the whole poll time out, and both
    // bytes are cleared from 0xFF to 0.
    EXPECT_EQ(bus.gpibSerialPoll(0, "4,7", poll), gpib::kTimeout);
    EXPECT_EQ(poll[0], 0);
    EXPECT_EQ(poll[1], 0);
}

// The caller's buffer bounds the poll: a list longer than it is refused and nothing lands past its end.
TEST_F(SimBusTest, SerialPollOfMoreDevicesThanTheBufferHoldsIsRefused) {
    SimBus bus(Scenario{}, waiter);
    start(bus);
    std::array<uint8_t, 4> bytes = {0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(bus.gpibSerialPoll(0, "28,4", std::span(bytes).first(1)), gpib::kBadArgument);
    // The one byte inside the span is cleared despite the refusal; the other three keep their
    // 0xAA.
    EXPECT_EQ(bytes, (std::array<uint8_t, 4>{0, 0xAA, 0xAA, 0xAA}));
}

TEST_F(SimBusTest, DropoutCountRunsUntilStoppedWithoutServiceRequest) {
    SimBus bus(Scenario{}, waiter);
    start(bus);
    send(bus, "28", "DOW3SB");
    // Four minutes pass without a request, since a dropout count has no end of its own. ST has to
    // stop it.
    waiter.now += 240000;
    uint8_t status = 0xFF;
    bus.gpibStatus(0, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(bus.bench().audioTestSet().measuring());
    send(bus, "28", "ST");
    EXPECT_FALSE(bus.bench().audioTestSet().measuring());
}

TEST_F(SimBusTest, TracksRemoteStateLevelAndTransport) {
    SimBus bus(Scenario{}, waiter);
    start(bus);
    bus.gpibRemote(0, "4");
    EXPECT_TRUE(bus.bench().transportController().remote());
    send(bus, "4", "B100100");
    EXPECT_EQ(bus.bench().transportController().motion(), TransportMotion::Playing);
    // B000000 leaves the tape playing, so it must not be taken for a stop.
    send(bus, "4", "B000000");
    EXPECT_EQ(bus.bench().transportController().motion(), TransportMotion::Playing);
    send(bus, "4", "B400000");
    EXPECT_EQ(bus.bench().transportController().motion(), TransportMotion::Rewinding);
    bus.gpibLocal(0, "4");
    EXPECT_FALSE(bus.bench().transportController().remote());
    send(bus, "28", "AT2.8dB");
    EXPECT_EQ(bus.bench().audioTestSet().attenuation(), "2.8");
    // No gpibRemote was sent to 28; being addressed with data is enough to put it in remote.
    EXPECT_TRUE(bus.bench().audioTestSet().remote());
    EXPECT_EQ(bus.bench().audioTestSet().unknownCount(), 0u);
}

TEST_F(SimBusTest, EachRollNumberMeasuresItsOwnRollAndSeedsRepeat) {
    // A new bus is built for each call, so equal replies can come only from equal seed and roll
    // number, not from state left by an earlier run.
    auto replyFor = [&](const char* scenario, std::string rollNumber) {
        SimBus bus(parseScenario(scenario), waiter, [&] { return rollNumber; });
        start(bus);
        send(bus, "28", "D3O4CP-10dBLLSB");
        send(bus, "28", "ST");
        send(bus, "28", "TLCP+20dB");
        return enter(bus, 500).second;
    };
    const std::string roll12 = replyFor(R"({"seed": 7})", "12");
    EXPECT_EQ(replyFor(R"({"seed": 7})", "12"), roll12);
    EXPECT_NE(replyFor(R"({"seed": 7})", "13"), roll12);
    EXPECT_NE(replyFor(R"({"seed": 8})", "12"), roll12);
}

} // namespace
} // namespace qvn::sim
