/*
 * Both ways of reaching an adapter are tried against real system objects. A pseudo-terminal plays
 * the serial device, with the test on its master side, and bytes must pass unchanged in both
 * directions. Failed opens must give no stream and put a reason naming the target into the
 * caller's error string.
 */
#include "platform/gpib/prologix/open_stream.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qvn::prologix {
namespace {

using namespace std::chrono_literals;

TEST(OpenStream, SerialDeviceIsRawBothWays) {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    // The slave side can be opened only after grantpt and unlockpt, so these steps come before
    // ptsname and openSerial.
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    std::string error;
    auto stream = openSerial(::ptsname(master), error);
    ASSERT_TRUE(stream) << error;
    // Bytes that a cooked terminal would change or swallow.
    const std::string bytes("++ver\r\n\x1b+\x03\x04", 11);
    ASSERT_TRUE(stream->writeAll(bytes));
    std::string got(32, '\0');
    ssize_t n = ::read(master, got.data(), got.size());
    EXPECT_EQ(got.substr(0, n > 0 ? n : 0), bytes);
    // In a terminal's line mode the CR could be turned into LF and the 0x04 taken as end of file.
    // All five bytes must arrive as they are.
    ASSERT_EQ(::write(master, "65\r\n\x04", 5), 5);
    std::string reply;
    EXPECT_EQ(stream->readSome(reply, 1000ms), ByteStream::ReadStatus::Data);
    EXPECT_EQ(reply, "65\r\n\x04");
    ::close(master);
}

TEST(OpenStream, FailuresSayWhatCouldNotBeReached) {
    std::string error;
    EXPECT_FALSE(openSerial("/nonexistent/ttyUSB9", error));
    EXPECT_NE(error.find("cannot open /nonexistent/ttyUSB9"), std::string::npos) << error;
    // /dev/null opens without trouble, so this reaches the later check that the device is a
    // terminal.
    EXPECT_FALSE(openSerial("/dev/null", error));
    EXPECT_NE(error.find("is not a serial device"), std::string::npos) << error;

    // A port that was just free: nobody listens there.
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the zeroed address is 0, so the system picks a free one, and getsockname reads
    // back which.
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    EXPECT_FALSE(connectTcp("127.0.0.1", ntohs(address.sin_port), 1000ms, error));
    EXPECT_NE(error.find("cannot connect to 127.0.0.1:"), std::string::npos) << error;
}

} // namespace
} // namespace qvn::prologix
