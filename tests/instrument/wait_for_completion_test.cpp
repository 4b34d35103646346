#include "instrument/wait_for_completion.h"

#include "instrument/bench_station.h"
#include "instrument/gpib_calls.h"
#include "platform/gpib/gpib_link_lost.h"
#include "platform/gpib/prologix/prologix_bus.h"
#include "platform/gpib/prologix/scripted_adapter.h"
#include "instrument/untestable_roll.h"
#include "shell/run_failure_exit.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cstring>

namespace qvn {
namespace {

using test::BenchStation;
using Lines = std::vector<std::string>;

constexpr const char* Measurement = "D3O4CP-10dBLLSB";

TEST(WaitForCompletionTest, ReturnsOnceTheServiceRequestCameAndTheStatusIs41h) {
    BenchStation station(R"({"measurementMs": {"D3O4CP-10dBLLSB": 7000}})");
    ASSERT_EQ(sendText(station->bus(), "28", Measurement), 0);
    const uint64_t sentAt = station->nowMs();
    EXPECT_TRUE(waitForCompletion(*station, Measurement));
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
    EXPECT_FALSE(waitForCompletion(*station, Measurement));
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
    EXPECT_TRUE(waitForCompletion(*station, Measurement));
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("This roll film is not testable!"), std::string::npos);
    EXPECT_EQ(station.operations(),
              (Lines{"out 28 D3O4CP-10dBLLSB", "poll 28", "delay 2000", "out 4 B200000 failed"}));
}

TEST(WaitForCompletionTest, AdapterGoneDuringTheWaitStopsTheTestWithTheReason) {
    test::ScopedStationDirectory dir;
    prologix::ScriptedAdapter* adapter = nullptr; // owned by the bus
    std::vector<std::string> reports;
    test::TestStationSetup setup;
    setup.makeBus = [&](Waiter& waiter, Trace&) -> std::unique_ptr<GpibBus> {
        auto opener = [&](std::string&) -> std::unique_ptr<prologix::ByteStream> {
            auto stream = std::make_unique<prologix::ScriptedAdapter>();
            stream->answer = [](const prologix::LineDecoder::Line& line) {
                return line.text == "ver" ? "Bench version 1.0\r\n" : line.text == "eos" ? "3\r\n" : "";
            };
            adapter = stream.get();
            return stream;
        };
        return std::make_unique<prologix::PrologixBus>(
            opener, waiter, [&](const std::string& message) { reports.push_back(message); }, std::vector<int>{28, 4},
            prologix::PrologixBus::Timing{.replyMs = 200});
    };
    auto station = test::makeTestStation(std::move(setup));
    ASSERT_EQ(station->bus().gpibInitBoard(GpibBoard, 3, 0x210, 0x91, 1, 102), 0);
    adapter->closed = true;

    std::string message;
    try {
        waitForCompletion(*station, Measurement);
    } catch (const GpibLinkLost& lost) {
        message = lost.what();
    }
    EXPECT_EQ(message, "no link to the GPIB adapter adapter.test:1234 while waiting for a service request");
    EXPECT_EQ(reports, (Lines{"GPIB adapter adapter.test:1234: the connection was closed"}));
}

// Does every operation and accepts the measurement at the serial poll; what the
// status polls answer is each test's own.
class AcceptingBus : public GpibBus {
public:
    int gpibStart(uint16_t& version) override {
        version = 0x110;
        return 0;
    }
    int gpibInitBoard(int, int, int, int, int, int) override { return 0; }
    int gpibClear(int, std::string_view) override { return 0; }
    int gpibRemote(int, std::string_view) override { return 0; }
    int gpibLocal(int, std::string_view) override { return 0; }
    int gpibOutput(int, std::string_view, int, const char*, size_t) override { return 0; }
    int gpibEnter(int, std::string_view, int, size_t, size_t& received, char*) override {
        received = 0;
        return 0;
    }
    int gpibSerialPoll(int, std::string_view, std::span<uint8_t> status) override {
        status[0] = 0x41;
        return 0;
    }
};

// Answers the status polls from a script (its last byte again once the script is used up).
class StatusScriptBus final : public AcceptingBus {
public:
    explicit StatusScriptBus(std::vector<uint8_t> statuses, int& polls) : statuses_(std::move(statuses)), polls_(polls) {}

    int gpibStatus(int, uint8_t& status) override {
        const size_t next = static_cast<size_t>(polls_++);
        status = statuses_[std::min(next, statuses_.size() - 1)];
        return 0;
    }

private:
    std::vector<uint8_t> statuses_;
    int& polls_;
};

struct StatusRuleCase {
    const char* name;
    std::vector<uint8_t> statuses;
    bool serviceRequested; // the wait ends with the request instead of at its time limit
    int pollsBeforeTheEnd; // status polls up to the one that ended the wait; 0: not counted (time limit)
};

class StatusRuleTest : public ::testing::TestWithParam<StatusRuleCase> {};

// The wait ends only when a request was latched and the line is still asserted:
// either bit alone is a request that went away or one not yet latched.
TEST_P(StatusRuleTest, EndsOnlyOnBothServiceRequestBits) {
    const StatusRuleCase& c = GetParam();
    int polls = 0;
    test::TestStationSetup setup;
    // Long enough for the table's polls at the wait's early pace of one a second.
    setup.settings.srqTimeoutSeconds = 10;
    setup.makeBus = [&](Waiter&, Trace&) -> std::unique_ptr<GpibBus> {
        return std::make_unique<StatusScriptBus>(c.statuses, polls);
    };
    auto station = test::makeTestStation(std::move(setup));
    ::testing::internal::CaptureStdout();
    const bool ended = waitForCompletion(*station, Measurement);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(ended, c.serviceRequested);
    if (c.serviceRequested) {
        EXPECT_EQ(polls, c.pollsBeforeTheEnd);
        EXPECT_EQ(printed, "");
    } else {
        EXPECT_GE(station->nowMs(), 10000u);
        EXPECT_EQ(printed, "No service request from the audio test set after 10 s\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    StatusBytes, StatusRuleTest,
    ::testing::Values(StatusRuleCase{"NothingKeepsPolling", {0}, false, 0},
                      StatusRuleCase{"LatchAloneKeepsPolling", {2}, false, 0},
                      StatusRuleCase{"LineAloneKeepsPolling", {4}, false, 0},
                      StatusRuleCase{"LatchAndLineStop", {6}, true, 1},
                      StatusRuleCase{"LatchThenLineThenBothStopAtBoth", {0, 2, 4, 2, 6}, true, 5}),
    test::CaseName{});

// Asks for service from a given station time on and notes the station time of every status poll.
class RequestAtBus final : public AcceptingBus {
public:
    RequestAtBus(Waiter& waiter, uint64_t requestAtMs, std::vector<uint64_t>& pollTimes)
        : waiter_(waiter), requestAtMs_(requestAtMs), pollTimes_(pollTimes) {}

    int gpibStatus(int, uint8_t& status) override {
        pollTimes_.push_back(waiter_.nowMs());
        status = waiter_.nowMs() >= requestAtMs_ ? 6 : 0;
        return 0;
    }

private:
    Waiter& waiter_;
    uint64_t requestAtMs_;
    std::vector<uint64_t>& pollTimes_;
};

struct PollPeriodCase {
    const char* name;
    uint64_t requestAtMs; // after the wait began
    uint64_t seenAtMs;
    size_t polls;
};

class PollPeriodTest : public ::testing::TestWithParam<PollPeriodCase> {};

// Once a second while no measurement can have ended, then every 19 ms: an end is
// seen within a second early on and within 20 ms from the shortest measurement on.
TEST_P(PollPeriodTest, SeesTheRequestAtTheNextPollOfItsPeriod) {
    const PollPeriodCase& c = GetParam();
    std::vector<uint64_t> pollTimes;
    test::TestStationSetup setup;
    setup.makeBus = [&](Waiter& waiter, Trace&) -> std::unique_ptr<GpibBus> {
        return std::make_unique<RequestAtBus>(waiter, c.requestAtMs, pollTimes);
    };
    auto station = test::makeTestStation(std::move(setup));
    EXPECT_TRUE(waitForCompletion(*station, Measurement));
    ASSERT_FALSE(pollTimes.empty());
    EXPECT_EQ(pollTimes.back(), c.seenAtMs);
    EXPECT_EQ(pollTimes.size(), c.polls);
    for (size_t i = 1; i < pollTimes.size(); ++i)
        EXPECT_EQ(pollTimes[i] - pollTimes[i - 1], pollTimes[i] <= 20000 ? 1000u : 19u) << "poll " << i;
}

INSTANTIATE_TEST_SUITE_P(
    RequestTimes, PollPeriodTest,
    ::testing::Values(PollPeriodCase{"AlreadyThere", 0, 0, 1}, PollPeriodCase{"EarlyEndWithinASecond", 2500, 3000, 4},
                      PollPeriodCase{"AtTheShortestMeasurement", 20000, 20000, 21},
                      PollPeriodCase{"JustAfterIt", 20001, 20019, 22},
                      PollPeriodCase{"TwentyFiveSecondsOdd", 25007, 25016, 285},
                      PollPeriodCase{"AMinute", 60000, 60014, 2127}),
    test::CaseName{});

// A bus that asks for service a given time after each measurement command and
// answers the serial poll with a given status byte.
class MeasuringBus final : public AcceptingBus {
public:
    MeasuringBus(Waiter& waiter, std::vector<uint64_t>& pollTimes) : waiter_(waiter), pollTimes_(pollTimes) {}
    uint64_t lengthMs = 0;
    uint8_t pollStatus = 0x41;

    int gpibOutput(int, std::string_view, int, const char*, size_t) override {
        startedAt_ = waiter_.nowMs();
        pollTimes_.clear();
        return 0;
    }
    int gpibStatus(int, uint8_t& status) override {
        pollTimes_.push_back(waiter_.nowMs() - startedAt_);
        status = waiter_.nowMs() - startedAt_ >= lengthMs ? 6 : 0;
        return 0;
    }
    int gpibSerialPoll(int, std::string_view, std::span<uint8_t> status) override {
        status[0] = pollStatus;
        return 0;
    }

private:
    Waiter& waiter_;
    std::vector<uint64_t>& pollTimes_;
    uint64_t startedAt_ = 0;
};

class LearnedLengthTest : public ::testing::Test {
protected:
    static constexpr const char* LengthsFile = "measurement-lengths.qvn";

    LearnedLengthTest() {
        test::TestStationSetup setup;
        setup.settings.measurementLengthsFile = LengthsFile;
        setup.makeBus = [this](Waiter& waiter, Trace&) -> std::unique_ptr<GpibBus> {
            auto bus = std::make_unique<MeasuringBus>(waiter, pollTimes);
            bus_ = bus.get();
            return bus;
        };
        station = test::makeTestStation(std::move(setup));
        station->bus(); // built on first use
    }

    // One measurement of lengthMs started by command and awaited; false when the roll was rejected.
    bool measure(const char* command, uint64_t lengthMs, uint8_t pollStatus = 0x41) {
        bus_->lengthMs = lengthMs;
        bus_->pollStatus = pollStatus;
        EXPECT_EQ(sendText(station->bus(), "28", command), 0);
        ::testing::internal::CaptureStdout();
        bool accepted = true;
        try {
            EXPECT_TRUE(waitForCompletion(*station, command));
        } catch (const UntestableRoll& rejected) {
            EXPECT_EQ(programExitFor(rejected).code(), static_cast<int>(ExitCode::UntestableRoll));
            accepted = false;
        }
        ::testing::internal::GetCapturedStdout();
        return accepted;
    }

    test::ScopedStationDirectory dir;
    std::vector<uint64_t> pollTimes; // since the last command
    std::unique_ptr<Station> station;

private:
    MeasuringBus* bus_ = nullptr;
};

// Polls a second apart until 2 s before the length learned, then every 19 ms.
TEST_F(LearnedLengthTest, AMeasurementSeenBeforeIsPolledSlowlyUntilShortlyBeforeItsLength) {
    measure(Measurement, 25007);
    EXPECT_EQ(pollTimes.size(), 285u);
    EXPECT_EQ(test::readFile(LengthsFile), "D3O4CP-10dBLLSB 25016\n");

    measure(Measurement, 25007);
    ASSERT_FALSE(pollTimes.empty());
    EXPECT_GE(pollTimes.back(), 25007u);
    EXPECT_LE(pollTimes.back(), 25007u + 19);
    EXPECT_LT(pollTimes.size(), 135u);
    for (size_t i = 1; i < pollTimes.size(); ++i)
        EXPECT_EQ(pollTimes[i] - pollTimes[i - 1], pollTimes[i] < 23016 ? 1000u : pollTimes[i] == 23016 ? 16u : 19u)
            << "poll " << i;
}

TEST_F(LearnedLengthTest, AShorterMeasurementIsSeenWithinASecondAndTeachesItsLength) {
    measure(Measurement, 25007);
    measure(Measurement, 9500);
    EXPECT_EQ(pollTimes.back(), 10000u);
    EXPECT_EQ(test::readFile(LengthsFile), "D3O4CP-10dBLLSB 10000\n");
    // A longer one afterwards keeps the shortest.
    measure(Measurement, 30000);
    EXPECT_EQ(test::readFile(LengthsFile), "D3O4CP-10dBLLSB 10000\n");
}

TEST_F(LearnedLengthTest, EachCommandHasItsOwnLengthAndARejectedRollTeachesNothing) {
    measure(Measurement, 25007);
    EXPECT_FALSE(measure("FLCP0.5HzLLF3W3SB", 3000, 0x40));
    measure("FRCP40HzLLW1O3SB", 40000);
    EXPECT_EQ(test::readFile(LengthsFile), "D3O4CP-10dBLLSB 25016\nFRCP40HzLLW1O3SB 40007\n");
}

// A file that is not ours to read makes the wait poll as for a measurement never seen.
TEST_F(LearnedLengthTest, UnreadableLinesAreLeftOutAndTheWaitPollsAsForANewMeasurement) {
    test::writeFile(LengthsFile, "D3O4CP-10dBLLSB\nD3O4CP-10dBLLSB 12x\n 500\nD3O4CP-10dBLLSB -4\n");
    measure(Measurement, 25007);
    EXPECT_EQ(pollTimes.size(), 285u);
    EXPECT_EQ(test::readFile(LengthsFile), "D3O4CP-10dBLLSB 25016\n");
}

} // namespace
} // namespace qvn
