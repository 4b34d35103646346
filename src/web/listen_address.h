#pragma once
// The address the web view listens on: "HOST:PORT", an IPv6 host in brackets
// ("[::1]:8080"); port 0 lets the system pick a free one.
#include <string>

namespace qvn {

inline constexpr const char* DefaultListenAddress = "127.0.0.1:8080";

struct ListenAddress {
    std::string host;
    int port = 0;
};

// Throws std::invalid_argument with a message naming the text.
ListenAddress parseListenAddress(const std::string& text);

// Every address the host names is of this machine's loopback (127.0.0.0/8, ::1).
bool isLoopbackHost(const std::string& host);

} // namespace qvn
