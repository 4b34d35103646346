/*
 * Splits a listening address into host and port by its text alone, and separately asks the
 * system's resolver whether a host stays on this machine's loopback.
 */
#include "web/listen_address.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <charconv>
#include <stdexcept>

namespace qvn {

ListenAddress parseListenAddress(const std::string& text) {
    const auto bad = [&](const char* why) {
        return std::invalid_argument("--listen wants HOST:PORT (" + std::string(why) + "), not '" + text + "'");
    };
    // The last colon separates the port: "[::1]:8080" gives "[::1]" and "8080", while "::1:8080"
    // gives "::1", which is then refused for its missing brackets.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) throw bad("no host");
    std::string host = text.substr(0, colon);
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']') throw bad("an IPv6 host goes in brackets");
        host = host.substr(1, host.size() - 2);
    } else if (host.find(':') != std::string::npos) {
        throw bad("an IPv6 host goes in brackets");
    }
    const std::string portText = text.substr(colon + 1);
    int port = -1;
    // The number must use up the whole text: "80x" stops before the x and is refused, "70000"
    // fails the range, and a number too large for an int comes back as an error code.
    const auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    if (portText.empty() || ec != std::errc() || end != portText.data() + portText.size() || port < 0 || port > 65535)
        throw bad("the port is a number from 0 to 65535");
    return {host, port};
}

bool isLoopbackHost(const std::string& host) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (host.empty() || ::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return false;
    bool loopback = true;
    for (const addrinfo* a = found; a; a = a->ai_next) {
        if (a->ai_family == AF_INET)
            loopback &= (ntohl(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr) >> 24) == 127;
        else if (a->ai_family == AF_INET6)
            loopback &= IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_addr) != 0;
        else
            loopback = false;
    }
    ::freeaddrinfo(found);
    return loopback;
}

} // namespace qvn
