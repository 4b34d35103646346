/*
 * A connected pair of local sockets stands for the link to the adapter: the stream under test gets
 * one end and the test plays the peer on the other. Silence, arriving data and a closed peer must
 * each be reported differently, as callers act on the difference.
 */
#include "platform/gpib/prologix/fd_stream.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

namespace qvn::prologix {
namespace {

using namespace std::chrono_literals;

class FdStreamTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0); }
    void TearDown() override {
        // Only the peer's end is closed here; fds[0] is handed to the stream in each test.
        if (fds[1] >= 0) ::close(fds[1]);
    }
    void closePeer() {
        ::close(fds[1]);
        // The mark keeps TearDown from closing the number again, when it might already belong to
        // another descriptor.
        fds[1] = -1;
    }
    int fds[2] = {-1, -1};
};

TEST_F(FdStreamTest, ReadsWhatArrivesTimesOutOnSilenceAndSeesTheClose) {
    FdStream stream(fds[0], FdStream::Kind::Socket, "pair");
    std::string got;
    EXPECT_EQ(stream.readSome(got, 10ms), ByteStream::ReadStatus::Timeout);
    ASSERT_EQ(::write(fds[1], "65\r\n", 4), 4);
    EXPECT_EQ(stream.readSome(got, 1000ms), ByteStream::ReadStatus::Data);
    EXPECT_EQ(got, "65\r\n");
    closePeer();
    EXPECT_EQ(stream.readSome(got, 1000ms), ByteStream::ReadStatus::Closed);
}

TEST_F(FdStreamTest, DiscardsPendingBytesAndWritesUntilThePeerIsGone) {
    FdStream stream(fds[0], FdStream::Kind::Socket, "pair");
    ASSERT_EQ(::write(fds[1], "late", 4), 4);
    EXPECT_TRUE(stream.discardPending());
    std::string got;
    // A time-out here proves that the four bytes of "late" are gone.
    EXPECT_EQ(stream.readSome(got, 10ms), ByteStream::ReadStatus::Timeout);
    EXPECT_TRUE(stream.writeAll("++ver\r\n"));
    char buffer[16] = {};
    EXPECT_EQ(::read(fds[1], buffer, sizeof buffer), 7);
    closePeer();
    EXPECT_FALSE(stream.discardPending());
    EXPECT_FALSE(stream.writeAll("++srq\r\n")); // no SIGPIPE
}

} // namespace
} // namespace qvn::prologix
