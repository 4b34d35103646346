// The real binary over --bus=prologix against small listeners that are no adapter:
// one that accepts and never answers, one that never accepts, one that answers
// junk. Each ends as a lost link does: the reason on the screen until a key, the
// code of a stopped test, never the code of key 7.
#include "e2e/automatic_test_run.h"
#include "support/case_name.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace qvn {
namespace {

constexpr int TestStoppedCode = 5;

enum class Manner { AcceptsAndNeverAnswers, NeverAccepts, AnswersJunk };

// A TCP listener on a free loopback port that behaves in one manner until it goes.
class MuteListener {
public:
    explicit MuteListener(Manner manner) : manner_(manner) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "no listener";
        port_ = ntohs(address.sin_port);
        if (manner_ != Manner::NeverAccepts) serving_ = std::thread([this] { serve(); });
    }
    ~MuteListener() {
        stop_ = true;
        if (serving_.joinable()) serving_.join();
        ::close(listener_);
    }
    std::string busOption() const { return "prologix:127.0.0.1:" + std::to_string(port_); }

private:
    void serve() {
        std::vector<int> hosts;
        while (!stop_) {
            std::vector<pollfd> waiting = {{listener_, POLLIN, 0}};
            for (int host : hosts) waiting.push_back({host, POLLIN, 0});
            if (::poll(waiting.data(), waiting.size(), 50) <= 0) continue;
            if (waiting[0].revents & POLLIN) hosts.push_back(::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC));
            for (size_t i = 1; i < waiting.size(); ++i) {
                if (!(waiting[i].revents & (POLLIN | POLLHUP))) continue;
                char bytes[256];
                if (::read(waiting[i].fd, bytes, sizeof bytes) <= 0) continue;
                // Bytes no adapter sends: no number, no version, not even text.
                static constexpr char kJunk[] = "\xff\xfe?junk ++ 4x\r\n";
                if (manner_ == Manner::AnswersJunk) (void)!::write(waiting[i].fd, kJunk, sizeof kJunk - 1);
            }
        }
        for (int host : hosts) ::close(host);
    }

    Manner manner_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread serving_;
};

struct MuteCase {
    const char* name;
    Manner manner;
    friend void PrintTo(const MuteCase& c, std::ostream* out) { *out << c.name; }
};

class MuteAdapter : public ::testing::TestWithParam<MuteCase> {};

TEST_P(MuteAdapter, StopsTheTestAsALostLinkWithTheReasonKeptOnScreen) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    MuteListener adapter(GetParam().manner);
    // A single run: the automatic test's check before identification refuses such an adapter
    // before anything is typed (the next test), so the run is where a mute link meets a test.
    const std::string keys = "211" + test::fieldKeys({}) + "s";
    const auto run = test::runHeadless(dir.path(), keys + "7", adapter.busOption());

    EXPECT_EQ(run.exitCode, TestStoppedCode) << run.err;
    const std::string reason = "Test stopped: the GPIB controller does not answer (gpibInitBoard)";
    EXPECT_NE(run.err.find("GPIB adapter 127.0.0.1:"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
    const std::string screen = test::readFile(test::dumpPath(test::keyCount(keys) + 1, "txt"));
    EXPECT_NE(screen.find(reason), std::string::npos) << screen;
    EXPECT_NE(screen.find("Press a key to go on"), std::string::npos) << screen;
    const auto operations = test::operationsOf(run);
    EXPECT_EQ(std::count(operations.begin(), operations.end(), "warmRestart"), 0) << "the test went on";
    EXPECT_EQ(std::count_if(operations.begin(), operations.end(),
                            [](const std::string& op) { return op.rfind("gpibOutput", 0) == 0; }),
              0)
        << "a device was addressed";
}

// The automatic test never gets as far: the check before identification finds the adapter
// mute and says so before the operator types anything.
TEST_P(MuteAdapter, IsFoundBeforeTheAutomaticTestsIdentification) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    MuteListener adapter(GetParam().manner);
    const auto run = test::runHeadless(dir.path(), "9x7", adapter.busOption());
    EXPECT_EQ(run.exitCode, 0) << "key 7 on the main menu after the refusal: " << run.err;
    const std::string screen = test::readFile(test::dumpPath(2, "txt"));
    EXPECT_NE(screen.find("The instruments do not answer"), std::string::npos) << screen;
    EXPECT_FALSE(std::filesystem::exists("frhead.qvn")) << "nothing typed, no header";
}

INSTANTIATE_TEST_SUITE_P(Listeners, MuteAdapter,
                         ::testing::Values(MuteCase{"AcceptsAndNeverAnswers", Manner::AcceptsAndNeverAnswers},
                                           MuteCase{"NeverAccepts", Manner::NeverAccepts},
                                           MuteCase{"AnswersJunk", Manner::AnswersJunk}),
                         test::CaseName{});

} // namespace
} // namespace qvn
