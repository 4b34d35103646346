#include "instrument/wait_for_completion.h"

#include "instrument/bench_station.h"
#include "instrument/gpib_calls.h"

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

} // namespace
} // namespace qvn
