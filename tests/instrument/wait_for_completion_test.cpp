#include "instrument/wait_for_completion.h"

#include "instrument/bench_station.h"
#include "instrument/gpib_calls.h"
#include "platform/gpib/prologix/prologix_bus.h"
#include "platform/gpib/prologix/scripted_adapter.h"
#include "support/exit_code_of.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

using test::BenchStation;
using Lines = std::vector<std::string>;

constexpr const char* Measurement = "D3O4CP-10dBLLSB";

TEST(WaitForCompletionTest, ReturnsOnceTheServiceRequestCameAndTheStatusIs41h) {
    BenchStation station(R"({"measurementMs": {"D3O4CP-10dBLLSB": 7000}})");
    ASSERT_EQ(sendText(station->bus(), "28", Measurement), 0);
    const uint64_t sentAt = station->nowMs();
    EXPECT_TRUE(waitForCompletion(*station));
    EXPECT_GE(station->nowMs() - sentAt, 7000u);
    EXPECT_EQ(station.operations(), (Lines{"out 28 D3O4CP-10dBLLSB", "poll 28"}));
}

TEST(WaitForCompletionTest, GivesUpAfterTheTimeLimitWithAMessageOnTheTextScreen) {
    StationSettings settings;
    settings.srqTimeoutSeconds = 90;
    BenchStation station(R"({"measurementMs": {"D3O4CP-10dBLLSB": 3600000}})", settings);
    station->display().setGraphicsMode();
    ASSERT_EQ(sendText(station->bus(), "28", Measurement), 0);
    const uint64_t sentAt = station->nowMs();
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(waitForCompletion(*station));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "No service request from the audio test set after 90 s\n");
    EXPECT_GE(station->nowMs() - sentAt, 90000u);
    EXPECT_LT(station->nowMs() - sentAt, 91000u);
    EXPECT_FALSE(station->display().inGraphics());
    EXPECT_NE(test::screenText(*station).find("No service request from the audio test set after 90 s"),
              std::string::npos);
    // Nothing is polled when nothing asked for service.
    EXPECT_EQ(station.operations(), (Lines{"out 28 D3O4CP-10dBLLSB"}));
}

TEST(WaitForCompletionTest, GoesOnAsAfter41hWhenTheRejectionCannotStopTheTransport) {
    BenchStation station(R"({"status": {"D3O4CP-10dBLLSB": 64},
                             "failures": [{"op": "gpibOutput", "addr": "4", "data": "B200000", "nth": 1}]})");
    ASSERT_EQ(sendText(station->bus(), "28", Measurement), 0);
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(waitForCompletion(*station));
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("This roll film is not testable!"), std::string::npos);
    EXPECT_EQ(station.operations(),
              (Lines{"out 28 D3O4CP-10dBLLSB", "poll 28", "delay 2000", "out 4 B200000 failed"}));
}

TEST(WaitForCompletionTest, AdapterGoneDuringTheWaitEndsTheProgramWithExitCode1) {
    test::ScopedStationDirectory dir;
    prologix::ScriptedAdapter* adapter = nullptr; // owned by the bus
    std::vector<std::string> reports;
    test::TestStationSetup setup;
    setup.makeBus = [&](Waiter& waiter, Trace&) -> std::unique_ptr<GpibBus> {
        auto opener = [&](std::string&) -> std::unique_ptr<prologix::ByteStream> {
            auto stream = std::make_unique<prologix::ScriptedAdapter>();
            stream->answer = [](const prologix::LineDecoder::Line& line) {
                return line.text == "ver" ? "Bench version 1.0\r\n" : "";
            };
            adapter = stream.get();
            return stream;
        };
        return std::make_unique<prologix::PrologixBus>(
            opener, waiter, [&](const std::string& message) { reports.push_back(message); },
            prologix::PrologixBus::Timing{.replyMs = 200});
    };
    auto station = test::makeTestStation(std::move(setup));
    ASSERT_EQ(station->bus().gpibInitBoard(GpibBoard, 3, 0x210, 0x91, 1, 102), 0);
    adapter->closed = true;

    std::string message;
    const int code = test::exitCodeOf([&] {
        try {
            waitForCompletion(*station);
        } catch (const ProgramExit& exit) {
            message = exit.message();
            throw;
        }
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(message, "Test stopped: no link to the GPIB adapter adapter.test:1234 while waiting for a service "
                       "request");
    EXPECT_EQ(reports, (Lines{"GPIB adapter adapter.test:1234: the connection was closed; the bus is down until "
                              "the next test starts"}));
}

} // namespace
} // namespace qvn
