/*
 * Accepts hosts on a TCP listener and carries bytes between the current one and the simulated
 * adapter. The constructor binds the listener, so the port is known before serve runs. serve is a
 * single-threaded poll loop that watches listener and host together, passes what it reads to a
 * HostSession and writes the session's replies back to the host. The adapter is shared by
 * successive hosts, while each connection gets a session of its own.
 */
#include "sim/adapter_server.h"

#include "platform/gpib/prologix/fd_stream.h"
#include "sim/host_session.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace qvn::sim {

namespace {

constexpr int kStopCheckMs = 100;

// Tries the resolved addresses in turn and returns the first socket that both binds and listens;
// the caller has to close it. If none does, the message carries the error of the last bind or
// listen that failed.
int listenOn(const std::string& host, uint16_t port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (int code = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found); code != 0)
        throw std::runtime_error("cannot resolve " + host + ": " + ::gai_strerror(code));
    std::string why = "no address";
    int fd = -1;
    for (addrinfo* address = found; address && fd < 0; address = address->ai_next) {
        fd = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        if (fd < 0) continue;
        int reuse = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        if (::bind(fd, address->ai_addr, address->ai_addrlen) == 0 && ::listen(fd, 4) == 0) break;
        // errno is read before close, which may overwrite it.
        why = std::strerror(errno);
        ::close(fd);
        fd = -1;
    }
    ::freeaddrinfo(found);
    if (fd < 0) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": " + why);
    return fd;
}

uint16_t boundPort(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    // With port 0 the system picks the number, so it is read back from the socket, from the field
    // of its address family.
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
}

} // namespace

// listener_ is declared before port_, so the socket is already open when boundPort asks it.
AdapterServer::AdapterServer(const std::string& host, uint16_t port, SimulatedAdapter& adapter, SerialSide side)
    : adapter_(adapter), side_(side), listener_(listenOn(host, port)), port_(boundPort(listener_)) {}

AdapterServer::~AdapterServer() { ::close(listener_); }

void AdapterServer::serve(const std::atomic<bool>& stop) {
    std::unique_ptr<prologix::FdStream> host;
    std::optional<HostSession> session;
    auto answer = [&](const std::string& reply) {
        if (!reply.empty() && !host->writeAll(reply)) host.reset();
    };
    while (!stop) {
        // poll skips an entry whose descriptor is negative and sets its revents to 0, so the array
        // keeps its two entries without a host.
        pollfd waiting[2] = {{listener_, POLLIN, 0}, {host ? host->fd() : -1, POLLIN, 0}};
        int waitMs = kStopCheckMs;
        if (auto wake = session ? session->wakeUp() : std::nullopt)
            waitMs = std::clamp<int>(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(
                                                          *wake - HostSession::Clock::now())
                                                          .count()),
                                     0, kStopCheckMs);
        int ready = ::poll(waiting, 2, waitMs);
        if (host && session) answer(session->resume(HostSession::Clock::now()));
        if (ready <= 0) continue;
        if (waiting[0].revents & POLLIN) {
            int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                int noDelay = 1;
                ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
                host = std::make_unique<prologix::FdStream>(fd, prologix::FdStream::Kind::Socket, "host");
                session.emplace(adapter_, side_, HostSession::Clock::now());
            }
            // The second entry was polled for the host just replaced, so its revents say nothing
            // about the new one; poll again.
            continue;
        }
        // The answer to resume may have dropped the host after a failed write, so it is checked
        // again here.
        if (!host || waiting[1].revents == 0) continue;
        std::string bytes;
        if (host->readSome(bytes, std::chrono::milliseconds(0)) == prologix::ByteStream::ReadStatus::Closed) {
            host.reset();
            continue;
        }
        answer(session->receive(bytes, HostSession::Clock::now()));
    }
}

} // namespace qvn::sim
