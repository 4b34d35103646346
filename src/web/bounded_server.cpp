#include "web/bounded_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace qvn {

namespace {

using Clock = std::chrono::steady_clock;

// How long an idle kept-alive connection keeps its worker.
constexpr std::chrono::milliseconds KeepAliveWait{2000};
// How often a waiting connection looks whether the server is stopping.
constexpr std::chrono::milliseconds StopCheck{200};
constexpr size_t KeepAliveRequests = 100;
constexpr size_t ReadBufferSize = 4096;
constexpr int ConnectionBacklog = 1024;

bool waitFor(socket_t sock, short events, std::chrono::milliseconds wait) {
    pollfd fd{sock, events, 0};
    const int ready = ::poll(&fd, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0)));
    return ready > 0 && (fd.revents & (events | POLLHUP | POLLERR)) != 0;
}

void addressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (address.ss_family == AF_INET) {
        const auto& a = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &a.sin_addr, text.data(), text.size());
        port = ntohs(a.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& a = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &a.sin6_addr, text.data(), text.size());
        port = ntohs(a.sin6_port);
    }
    ip = text.data();
}

// One request's view of the socket: reads and writes fail once the request's
// time is up or it has sent more than the head limit, and the server then
// closes the connection without waiting any longer.
class DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(socket_t sock, Clock::time_point deadline) : sock_(sock), deadline_(deadline) {}

    bool is_readable() const override { return position_ < filled_ || waitFor(sock_, POLLIN, left()); }
    // The request ran out of time or bytes: its connection ends, answered or not.
    bool overrun() const { return timedOut_ || Clock::now() >= deadline_ || received_ > RequestHeadLimit; }
    bool is_writable() const override { return waitFor(sock_, POLLOUT, left()); }

    ssize_t read(char* ptr, size_t size) override {
        if (position_ == filled_) {
            // Bytes that keep coming do not buy more time.
            if (overrun() || !waitFor(sock_, POLLIN, left())) {
                timedOut_ = true;
                return -1;
            }
            const ssize_t n = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
            if (n <= 0) return n;
            received_ += static_cast<size_t>(n);
            if (received_ > RequestHeadLimit) return -1;
            position_ = 0;
            filled_ = static_cast<size_t>(n);
        }
        const size_t n = std::min(size, filled_ - position_);
        std::memcpy(ptr, buffer_.data() + position_, n);
        position_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (overrun() || !is_writable()) return -1;
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof(address);
        if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) addressOf(address, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof(address);
        if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) addressOf(address, ip, port);
    }
    socket_t socket() const override { return sock_; }

private:
    // Rounded up, so a wait never ends before the deadline.
    std::chrono::milliseconds left() const {
        return std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now());
    }

    socket_t sock_;
    Clock::time_point deadline_;
    std::array<char, ReadBufferSize> buffer_{};
    size_t position_ = 0, filled_ = 0, received_ = 0;
    bool timedOut_ = false;
};

} // namespace

BoundedServer::BoundedServer(std::chrono::milliseconds clientTimeout) : clientTimeout_(clientTimeout) {
    // What the answers' Keep-Alive header tells the client.
    set_keep_alive_max_count(KeepAliveRequests);
    set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(KeepAliveWait).count());
}

void BoundedServer::widenBacklog() { ::listen(svr_sock_, ConnectionBacklog); }

bool BoundedServer::process_and_close_socket(socket_t sock) {
    bool served = false;
    for (size_t count = KeepAliveRequests; count > 0 && is_running(); --count) {
        // The next request of a kept-alive connection has to start soon.
        const Clock::time_point idleEnd = Clock::now() + KeepAliveWait;
        bool readable = false;
        while (!readable && is_running() && Clock::now() < idleEnd) readable = waitFor(sock, POLLIN, StopCheck);
        if (!readable) break;
        DeadlineStream stream(sock, Clock::now() + clientTimeout_);
        bool closed = false;
        served = process_request(stream, count == 1, closed, nullptr);
        if (!served || closed || stream.overrun()) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

} // namespace qvn
