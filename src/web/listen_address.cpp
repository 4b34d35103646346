/*
 * Splits the text at its last colon, checks the host's brackets and then the port, and throws at
 * the first rule broken.
 */
#include "web/listen_address.h"

#include <charconv>
#include <stdexcept>

namespace qvn {

ListenAddress parseListenAddress(const std::string& text) {
    const auto bad = [&](const char* why) {
        return std::invalid_argument("--listen wants HOST:PORT (" + std::string(why) + "), not '" + text + "'");
    };
    // "[::1]:8080" splits into "[::1]" and "8080"; the first colon would cut inside the host.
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
    const auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // from_chars stops at the first character it cannot use, so "80x" gives 80 and only the end
    // check refuses it.
    if (portText.empty() || ec != std::errc() || end != portText.data() + portText.size() || port < 0 || port > 65535)
        throw bad("the port is a number from 0 to 65535");
    return {host, port};
}

} // namespace qvn
