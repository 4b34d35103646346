#include "sim/host_session.h"

#include <gtest/gtest.h>

namespace qvn::sim {
namespace {

using namespace std::chrono_literals;
using Clock = HostSession::Clock;

class Ar488HostSession : public ::testing::Test {
protected:
    SimulatedBench bench{Scenario{}};
    BenchClock clock{BenchClock::Mode::CountingPolls};
    SimulatedAdapter adapter{bench, clock, SimulatedAdapter::Model::Ar488};
    Clock::time_point connected = Clock::now();
    // A short reset keeps these tests quick; the board's usual one is kAr488ResetAfterConnect.
    HostSession session{adapter, serialSideOf(SimulatedAdapter::Model::Ar488, 300ms), connected};
};

TEST_F(Ar488HostSession, HearsNothingWhileItsBoardResetsAfterTheConnection) {
    EXPECT_EQ(session.receive("++eos\r\n", connected + 10ms), "");
    EXPECT_EQ(session.receive("++eos\r\n", connected + 299ms), "");
    // One answer, not three: what came during the 300 ms reset was dropped, not held.
    EXPECT_EQ(session.receive("++eos\r\n", connected + 300ms), "0\r\n");
}

TEST_F(Ar488HostSession, BurstAfterTheModeCommandLosesWhatDoesNotFitItsInputBuffer) {
    const auto awake = connected + 300ms;
    // 10 bytes of command, then 70 bytes of settings queries while it re-initialises its bus.
    std::string burst = "++mode 1\r\n";
    for (int i = 0; i < 10; ++i) burst += "++eos\r\n";
    EXPECT_EQ(session.receive(burst, awake), "");
    ASSERT_TRUE(session.wakeUp());
    // The mode command keeps the adapter busy for 80 ms.
    EXPECT_EQ(*session.wakeUp(), awake + 80ms);
    EXPECT_EQ(session.receive("++eos\r\n", awake + 40ms), ""); // no room left
    // A query is 7 bytes long, so 64 bytes hold nine of them, 63 bytes, and the first byte of the
    // tenth.
    std::string answers = session.resume(awake + 80ms);
    // 64 bytes held: nine whole queries; the tenth lost its line end.
    EXPECT_EQ(answers.size(), 9 * 3u) << answers;
    EXPECT_EQ(session.resume(awake + 200ms), "");
    EXPECT_FALSE(session.wakeUp());
}

TEST_F(Ar488HostSession, PacedHostLosesNothing) {
    auto now = connected + 300ms;
    EXPECT_EQ(session.receive("++mode 1\r\n++eos\r\n", now), "");
    EXPECT_EQ(session.resume(now + 80ms), "0\r\n");
    EXPECT_EQ(session.receive("++ifc\r\n++eos\r\n", now + 81ms), "");
    // Sent at 81 ms and answered at 101 ms, as the interface clear takes 20 ms.
    EXPECT_EQ(session.resume(now + 101ms), "0\r\n");
}

// The board's own reset, about a second: deaf all along, and what comes at its very end arrives cut.
TEST(Ar488BoardReset, IsDeafForASecondAndCutsWhatComesAtItsEnd) {
    SimulatedBench bench{Scenario{}};
    BenchClock clock{BenchClock::Mode::CountingPolls};
    SimulatedAdapter adapter{bench, clock, SimulatedAdapter::Model::Ar488};
    const auto connected = Clock::now();
    HostSession session{adapter, serialSideOf(SimulatedAdapter::Model::Ar488), connected};
    EXPECT_EQ(session.receive("++ver\r\n", connected + 500ms), "");
    EXPECT_FALSE(session.wakeUp()) << "a byte from the middle of the reset was kept";
    // 40 ms before the end: the head of the line is lost, its tail ("er") is no command.
    EXPECT_EQ(session.receive("++ver\r\n", connected + 960ms), "");
    ASSERT_TRUE(session.wakeUp());
    EXPECT_EQ(*session.wakeUp(), connected + kAr488ResetAfterConnect);
    EXPECT_EQ(session.resume(connected + kAr488ResetAfterConnect), "");
    EXPECT_EQ(session.receive("++ver\r\n", connected + 1001ms), std::string(SimulatedAdapter::kAr488Version) + "\r\n");
}

TEST(GenuineHostSession, TakesEverythingAtOnce) {
    SimulatedBench bench{Scenario{}};
    BenchClock clock{BenchClock::Mode::CountingPolls};
    SimulatedAdapter adapter{bench, clock};
    const auto connected = Clock::now();
    HostSession session{adapter, serialSideOf(SimulatedAdapter::Model::Prologix), connected};
    std::string burst = "++mode 1\r\n++ifc\r\n";
    // In all 157 bytes arrive at the moment of connection, well over the 64 that the other model
    // can hold.
    for (int i = 0; i < 20; ++i) burst += "++eos\r\n";
    std::string expected;
    for (int i = 0; i < 20; ++i) expected += "0\r\n";
    EXPECT_EQ(session.receive(burst, connected), expected);
}

} // namespace
} // namespace qvn::sim
