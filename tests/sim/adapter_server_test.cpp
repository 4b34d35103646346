/*
 * Checks that a station talking to the simulated adapter over a TCP socket gets the same results,
 * data and timing as one calling the simulated bus in its own process. One fixed sequence of bus
 * calls runs first against SimBus and then through PrologixBus against a ServedBench, and the two
 * logs must be equal. Both runs share the scenario text and the roll number and start with a new
 * waiter, so a difference points to the path between them. A second test covers a client that
 * connects while another is still connected.
 */
#include "sim/adapter_server.h"

#include "platform/gpib/manual_waiter.h"
#include "platform/gpib/service_request_polls.h"
#include "platform/gpib/prologix/open_stream.h"
#include "platform/gpib/prologix/prologix_bus.h"
#include "sim/sim_bus.h"

#include <gtest/gtest.h>

#include <thread>

namespace qvn::sim {
namespace {

// The fixed seed makes both benches produce the same measurements. One measurement gets its own
// duration, so the logs also show that scenario times are honoured on both paths.
constexpr const char* kScenario = R"({"seed": 5, "measurementMs": {"FLCP0.5HzLLF3W3SB": 1234}})";

// A simulated bench served on a loopback port from a thread of the test.
class ServedBench {
public:
    // Port 0 lets the system pick a free port, which port() then reports to the client.
    explicit ServedBench(const char* scenario)
        : bench_(parseScenario(scenario), [] { return std::string("0042"); }), adapter_(bench_, clock_),
          server_("127.0.0.1", 0, adapter_), thread_([this] { server_.serve(stop_); }) {}
    // The flag has to be set before the join, which waits for serve to return. Destroying a thread
    // that is still joinable would terminate the program.
    ~ServedBench() {
        stop_ = true;
        thread_.join();
    }
    uint16_t port() const { return server_.port(); }

private:
    SimulatedBench bench_;
    BenchClock clock_{BenchClock::Mode::CountingPolls};
    SimulatedAdapter adapter_;
    AdapterServer server_;
    // Atomic because the test's thread sets it while the server thread uses it.
    std::atomic<bool> stop_{false};
    // Must stay the last member: members are built in declaration order, and the thread uses the
    // server and the stop flag as soon as it starts.
    std::thread thread_;
};

// What the station's runs do on the bus, as one line per call: result, data and station time.
std::vector<std::string> runBench(GpibBus& bus, ManualWaiter& waiter) {
    std::vector<std::string> log;
    // The waiter's time is part of each line, so a bus that waits longer gives a different log
    // even when its data is right.
    auto note = [&](const std::string& what, int result) {
        log.push_back(what + " -> " + std::to_string(result) + " @" + std::to_string(waiter.now));
    };
    auto send = [&](const char* addr, const std::string& text) {
        note(std::string("out ") + addr + " " + text, bus.gpibOutput(0, addr, 0x81, text.data(), text.size()));
    };
    auto enter = [&](size_t max) {
        // The extra zero byte ends the string even when a reply fills all max bytes.
        std::vector<char> buffer(max + 1, 0);
        size_t received = 0;
        int result = bus.gpibEnter(0, "28", 0x81, max, received, buffer.data());
        note("enter " + std::string(buffer.data()), result);
    };
    auto awaitService = [&] {
        const test::StatusPolls polls = test::pollUntilServiceRequested(bus, waiter);
        note("status x" + std::to_string(polls.calls), polls.lastResult);
        uint8_t poll[36] = {};
        // The serial poll also withdraws the service request; left standing, it would be taken for
        // the end of the next measurement.
        const int result = bus.gpibSerialPoll(0, "28", poll);
        note("poll " + std::to_string(poll[0]), result);
    };
    uint16_t version = 0;
    note("start", bus.gpibStart(version));
    note("init", bus.gpibInitBoard(0, 3, 0x210, 0x91, 1, 102));
    note("remote 4", bus.gpibRemote(0, "4"));
    send("4", "B100100");
    send("4", "B000000");
    for (const char* text : {"LTACSNSB", "AT10dB", "BL"}) send("28", text);
    enter(16);
    send("28", "AT2.8dB");
    send("28", "RS");
    // Each row holds a measurement, the read-out that belongs to it and the read limit. The
    // frequency response list is the long one, hence 1515 against 500.
    for (auto [measurement, readOut, max] : {std::tuple{"FRCP40HzLLW1O3SB", "BLCP20KHZ", 1515},
                                             std::tuple{"D3O4CP-10dBLLSB", "TLCP+20dB", 500},
                                             std::tuple{"MLCP0dBLLCP1.0kHzSB", "BLCP+20dB", 500},
                                             std::tuple{"NSLTF3W3CP20HZLLSB", "BLCP20.0kHz", 500},
                                             std::tuple{"FLCP0.5HzLLF3W3SB", "BLCP200Hz", 500}}) {
        note("clear 28", bus.gpibClear(0, "28"));
        note("local 28", bus.gpibLocal(0, "28"));
        note("remote 28", bus.gpibRemote(0, "28"));
        send("28", measurement);
        awaitService();
        send("28", "ST");
        send("28", readOut);
        enter(static_cast<size_t>(max));
    }
    // The dropout count raises no service request, so it is stopped with "ST" instead of being
    // awaited.
    send("28", "DOW3SB");
    uint8_t status = 0xFF;
    note("status " + std::to_string(bus.gpibStatus(0, status)), status);
    send("28", "ST");
    send("28", "BLCP220SEC");
    enter(500);
    enter(500); // nothing left to read
    note("local 28", bus.gpibLocal(0, "28"));
    return log;
}

TEST(AdapterServer, BusOverLoopbackGivesWhatTheInProcessBusGives) {
    ManualWaiter inProcessTime;
    SimBus simBus(parseScenario(kScenario), inProcessTime, [] { return std::string("0042"); });
    const std::vector<std::string> expected = runBench(simBus, inProcessTime);

    ServedBench served(kScenario);
    ManualWaiter stationTime;
    std::vector<std::string> messages;
    prologix::PrologixBus::Timing timing;
    timing.replyMs = 300; // the empty read at the end waits this long
    prologix::PrologixBus overSocket(
        [&](std::string& error) {
            return prologix::connectTcp("127.0.0.1", served.port(), std::chrono::milliseconds(2000), error);
        },
        stationTime, [&](const std::string& message) { messages.push_back(message); }, {28, 4}, timing);
    EXPECT_EQ(runBench(overSocket, stationTime), expected);
    // The log does not show messages, so a complaint from the bus has to be checked for
    // separately.
    EXPECT_TRUE(messages.empty());
}

TEST(AdapterServer, NewConnectionDropsTheOldOne) {
    ServedBench served("{}");
    std::string error;
    auto first = prologix::connectTcp("127.0.0.1", served.port(), std::chrono::milliseconds(2000), error);
    ASSERT_TRUE(first) << error;
    ASSERT_TRUE(first->writeAll("++ver\r\n"));
    std::string reply;
    // TCP may deliver the answer in pieces, so reading goes on until the line end. The assertion
    // leaves the test on a timeout instead of looping on.
    while (reply.find('\n') == std::string::npos)
        ASSERT_EQ(first->readSome(reply, std::chrono::milliseconds(2000)), prologix::ByteStream::ReadStatus::Data);
    EXPECT_EQ(reply, std::string(SimulatedAdapter::kVersion) + "\r\n");
    // The answer read above proves that the first connection was being served before this one is
    // made.
    auto second = prologix::connectTcp("127.0.0.1", served.port(), std::chrono::milliseconds(2000), error);
    ASSERT_TRUE(second) << error;
    std::string rest;
    EXPECT_EQ(first->readSome(rest, std::chrono::milliseconds(2000)), prologix::ByteStream::ReadStatus::Closed);
}

} // namespace
} // namespace qvn::sim
