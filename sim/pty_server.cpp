/*
 * Offers the simulated adapter as a serial device: the constructor opens the master side of a
 * pseudo-terminal, and serve moves bytes between it and a HostSession. A session lasts as long as
 * the device is held open, so closing and opening it again acts like a new connection to the same
 * adapter.
 */
#include "sim/pty_server.h"

#include "sim/host_session.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace qvn::sim {

namespace {

constexpr int kStopCheckMs = 100;
// While nobody has the device open the master only reports the hang-up; look again this often.
constexpr std::chrono::milliseconds kOpenCheck{5};

bool writeAll(int fd, std::string_view bytes) {
    // write may take only part of the bytes; the rest goes out in the next round, and a call
    // interrupted by a signal is repeated.
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

int waitMsUntil(std::optional<HostSession::Clock::time_point> wake) {
    if (!wake) return kStopCheckMs;
    // Rounded up so that poll does not wake just before the time: 4.2 ms left waits 5, 250 ms
    // waits 100, and a time already past waits 0.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(*wake - HostSession::Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, kStopCheckMs));
}

} // namespace

PtyServer::PtyServer(SimulatedAdapter& adapter, SerialSide side) : adapter_(adapter), side_(side) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        std::string why = std::strerror(errno);
        if (master_ >= 0) ::close(master_);
        throw std::runtime_error("cannot make a pseudo-terminal: " + why);
    }
    device_ = ::ptsname(master_);
}

PtyServer::~PtyServer() { ::close(master_); }

void PtyServer::serve(const std::atomic<bool>& stop) {
    std::optional<HostSession> session;
    auto answer = [&](const std::string& reply) {
        if (!reply.empty()) writeAll(master_, reply);
    };
    while (!stop) {
        pollfd waiting{master_, POLLIN, 0};
        int ready = ::poll(&waiting, 1, waitMsUntil(session ? session->wakeUp() : std::nullopt));
        // A hang-up makes poll return at once, so without the sleep this branch would spin.
        if (ready > 0 && (waiting.revents & POLLHUP)) {
            session.reset(); // the station closed the device
            std::this_thread::sleep_for(kOpenCheck);
            continue;
        }
        const auto now = HostSession::Clock::now();
        // Starts at the first pass without a hang-up, even if no byte has come, because the deaf
        // time counts from here.
        if (!session) session.emplace(adapter_, side_, now);
        // Held input goes first, so that it is handled before the bytes read below.
        answer(session->resume(now));
        if (ready <= 0 || !(waiting.revents & POLLIN)) continue;
        char buffer[4096];
        ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got > 0) answer(session->receive(std::string_view(buffer, static_cast<size_t>(got)), now));
    }
}

} // namespace qvn::sim
