/*
 * Checks how the text of a listen address is split into host and port, and which hosts count as
 * loopback. Accepted and refused texts are two tables of named cases, each run by one
 * parameterised test, so a new case needs only a new row.
 */
#include "web/listen_address.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qvn {
namespace {

struct GoodAddress {
    const char* name;
    const char* text;
    const char* host;
    int port;
};

class ListenAddressAccepted : public testing::TestWithParam<GoodAddress> {};

TEST_P(ListenAddressAccepted, GivesHostAndPort) {
    const ListenAddress address = parseListenAddress(GetParam().text);
    EXPECT_EQ(address.host, GetParam().host);
    EXPECT_EQ(address.port, GetParam().port);
}

// Port 0 is accepted and leaves the choice of a free port to the system. 65535 is the highest port
// that fits, and the refused cases start one above it. The brackets around an IPv6 host are not
// part of the result.
INSTANTIATE_TEST_SUITE_P(Cases, ListenAddressAccepted,
                         testing::Values(GoodAddress{"TheDefault", DefaultListenAddress, "127.0.0.1", 8080},
                                         GoodAddress{"AnyFreePort", "127.0.0.1:0", "127.0.0.1", 0},
                                         GoodAddress{"AllInterfacesWhenAsked", "0.0.0.0:80", "0.0.0.0", 80},
                                         GoodAddress{"Ipv6InBrackets", "[::1]:8443", "::1", 8443},
                                         GoodAddress{"AHostName", "localhost:65535", "localhost", 65535}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadAddress {
    const char* name;
    const char* text;
};

class ListenAddressRefused : public testing::TestWithParam<BadAddress> {};

// Any other exception type escapes the catch and fails the test as well.
TEST_P(ListenAddressRefused, SaysWhatItWants) {
    try {
        parseListenAddress(GetParam().text);
        FAIL() << "accepted " << GetParam().text;
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("--listen wants HOST:PORT"), std::string::npos) << e.what();
    }
}

// Without brackets, ::1:8080 does not show whether the last colon belongs to the address or starts
// the port, so it is refused.
INSTANTIATE_TEST_SUITE_P(Cases, ListenAddressRefused,
                         testing::Values(BadAddress{"NoPort", "127.0.0.1"}, BadAddress{"NoHost", ":8080"},
                                         BadAddress{"PortNotANumber", "127.0.0.1:http"},
                                         BadAddress{"PortTooLarge", "127.0.0.1:65536"},
                                         BadAddress{"NegativePort", "127.0.0.1:-1"},
                                         BadAddress{"EmptyPort", "127.0.0.1:"},
                                         BadAddress{"Ipv6WithoutBrackets", "::1:8080"},
                                         BadAddress{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoopbackHost, OnlyThisMachinesLoopbackCounts) {
    for (const char* host : {"127.0.0.1", "127.1.2.3", "::1", "localhost"}) EXPECT_TRUE(isLoopbackHost(host)) << host;
    for (const char* host : {"0.0.0.0", "::", "10.0.0.1", "192.168.1.20", "::ffff:10.0.0.1", "128.0.0.1", ""})
        EXPECT_FALSE(isLoopbackHost(host)) << host;
}

} // namespace
} // namespace qvn
