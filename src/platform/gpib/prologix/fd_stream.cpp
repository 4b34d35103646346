/*
 * Moves bytes over one owned descriptor and waits with poll, so a non-blocking descriptor works in
 * both directions. Interrupted and would-block reads and writes are tried again, while other
 * errors mean the link is gone. Discarding is built on reading with a zero timeout.
 */
#include "platform/gpib/prologix/fd_stream.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qvn::prologix {

namespace {
constexpr size_t kChunk = 4096;
}

FdStream::FdStream(int fd, Kind kind, std::string name) : fd_(fd), kind_(kind), name_(std::move(name)) {}

FdStream::~FdStream() { ::close(fd_); }

bool FdStream::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        // A peer that went away must not kill the station with SIGPIPE.
        ssize_t written = kind_ == Kind::Socket ? ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL)
                                                : ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The output queue is full. Poll's result is not needed, since the next write finds
            // out whether there is room.
            pollfd waitable{fd_, POLLOUT, 0};
            ::poll(&waitable, 1, 1000);
            continue;
        }
        if (written <= 0) return false;
        // A write may take only part: of 10 bytes with 6 accepted, the next round sends the last
        // 4.
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

ByteStream::ReadStatus FdStream::readSome(std::string& into, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{fd_, POLLIN, 0};
        // The time left is worked out anew each round, so retries do not extend the deadline. It
        // is clamped to 0 because a negative poll timeout waits forever.
        int ready = ::poll(&readable, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return ReadStatus::Closed;
        if (ready == 0) return ReadStatus::Timeout;
        char buffer[kChunk];
        ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        // Zero bytes from a readable descriptor is the end of the stream.
        if (got <= 0) return ReadStatus::Closed;
        into.append(buffer, static_cast<size_t>(got));
        return ReadStatus::Data;
    }
}

bool FdStream::discardPending() {
    std::string ignored;
    while (true) {
        ReadStatus status = readSome(ignored, std::chrono::milliseconds(0));
        if (status == ReadStatus::Closed) return false;
        if (status == ReadStatus::Timeout) return true;
        ignored.clear();
    }
}

} // namespace qvn::prologix
