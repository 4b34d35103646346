/*
 * Opens a TCP connection or a serial port and hands it back as an FdStream, which from then on
 * owns the descriptor. Both kinds stay non-blocking, leaving the waiting to the stream's poll
 * calls. Until that hand-over each failure path closes what it opened, and the caller gets nullptr
 * with a text naming the host or device.
 */
#include "platform/gpib/prologix/open_stream.h"

#include "platform/gpib/prologix/fd_stream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace qvn::prologix {

namespace {

// A non-blocking connect that gives up after timeout.
int connectWithin(const addrinfo& address, std::chrono::milliseconds timeout, std::string& error) {
    int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, address.ai_protocol);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    // EINPROGRESS is the normal answer of a non-blocking socket: the attempt goes on and its
    // outcome is collected below.
    if (::connect(fd, address.ai_addr, address.ai_addrlen) < 0 && errno != EINPROGRESS) {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    pollfd writable{fd, POLLOUT, 0};
    int ready = ::poll(&writable, 1, static_cast<int>(timeout.count()));
    int socketError = 0;
    socklen_t length = sizeof socketError;
    // Writable only says that the attempt has ended. A refused connection wakes poll too, and
    // SO_ERROR tells the two apart.
    if (ready > 0) ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &socketError, &length);
    if (ready <= 0 || socketError != 0) {
        error = ready == 0 ? "no answer" : std::strerror(ready < 0 ? errno : socketError);
        ::close(fd);
        return -1;
    }
    int noDelay = 1; // short command lines must not wait for Nagle
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    return fd;
}

} // namespace

std::unique_ptr<ByteStream> connectTcp(const std::string& host, uint16_t port, std::chrono::milliseconds timeout,
                                       std::string& error) {
    std::string name = host + ":" + std::to_string(port);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (int code = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found); code != 0) {
        error = "cannot resolve " + host + ": " + ::gai_strerror(code);
        return nullptr;
    }
    std::string why = "no address";
    int fd = -1;
    // Tries the resolved addresses in order until one connects. The timeout applies to each, so
    // two silent ones at 2000 ms take about 4000 ms, and the message carries the last one's
    // reason.
    for (addrinfo* address = found; address && fd < 0; address = address->ai_next) fd = connectWithin(*address, timeout, why);
    ::freeaddrinfo(found);
    if (fd < 0) {
        error = "cannot connect to " + name + ": " + why;
        return nullptr;
    }
    return std::make_unique<FdStream>(fd, FdStream::Kind::Socket, name);
}

std::unique_ptr<ByteStream> openSerial(const std::string& device, std::string& error) {
    // O_NOCTTY keeps the port from becoming the program's controlling terminal; O_NONBLOCK keeps
    // the open from waiting for a carrier signal.
    int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + device + ": " + std::strerror(errno);
        return nullptr;
    }
    termios settings{};
    // Fails on anything but a terminal, so it also checks the path given.
    if (::tcgetattr(fd, &settings) != 0) {
        error = device + " is not a serial device: " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    ::cfmakeraw(&settings);
    ::cfsetispeed(&settings, B115200);
    ::cfsetospeed(&settings, B115200);
    // CSIZE is the mask of all the size bits and must be cleared before CS8 is set.
    settings.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS | CSIZE);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    // Dropping DTR on close resets a clone's board (and with it the adapter) once more.
    settings.c_cflag &= ~static_cast<tcflag_t>(HUPCL);
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    // With both at 0 a read returns at once with whatever is there.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &settings) != 0) {
        error = "cannot set up " + device + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    ::tcflush(fd, TCIOFLUSH);
    return std::make_unique<FdStream>(fd, FdStream::Kind::Terminal, device);
}

} // namespace qvn::prologix
