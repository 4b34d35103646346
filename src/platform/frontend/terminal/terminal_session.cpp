/*
 * Takes over the terminal for drawing and gives it back however the program ends. The constructor
 * saves the settings, diverts standard output and error into memory files, switches to raw input
 * and the alternate screen, and installs signal handlers. The destructor, the exit hook and the
 * ending signals all go through giveBack, which acts once per session. What they need lies in the
 * global restore, because a signal handler has no object to work with, so one session can be
 * active at a time.
 */
#include "platform/frontend/terminal/terminal_session.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

namespace qvn {

namespace {

// Alternate screen, the window title saved, cursor hidden, screen cleared.
constexpr char EnterSequence[] = "\x1b[?1049h\x1b[22;0t\x1b[?25l\x1b[0m\x1b[2J";
// Colours reset, the terminal's own cursor shape, cursor shown, main screen and title back.
constexpr char LeaveSequence[] = "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?1049l\x1b[23;0t";
constexpr const char* TerminalDevice = "/dev/tty";
constexpr int EndingSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE};

// The program's output that goes to the terminal being drawn on, held in a memory file.
struct HeldOutput {
    int fd = -1;       // 1 or 2
    int original = -1; // the terminal, kept aside
    int held = -1;     // the memory file standing in for it
};

// What the signal handlers need to give the terminal back: plain data, read only by async-signal-safe calls.
struct Restore {
    volatile sig_atomic_t active = 0;
    int inputFd = -1;
    int outputFd = -1;
    termios saved{};
    HeldOutput held[2];
    struct sigaction previous[std::size(EndingSignals)]{};
    struct sigaction previousResize{};
    int resizePipe[2] = {-1, -1};
};

Restore restore;

// Carries on after short writes and interruptions, and gives up silently on any other failure. It
// runs inside signal handlers too, so it must stay with plain system calls.
void writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= static_cast<size_t>(n);
    }
}

void holdOutput(HeldOutput& held, int fd) {
    held.fd = fd;
    // Output redirected to a file or pipe does not disturb the screen and is left alone. Its held
    // stays -1, which makes releaseOutput skip it.
    if (!::isatty(fd)) return;
    const int memory = ::memfd_create("qvn-station-output", MFD_CLOEXEC);
    if (memory < 0) return;
    // The copy gets a number of 3 or higher, so it cannot take the place of a closed standard
    // descriptor.
    held.original = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    if (held.original < 0 || ::dup2(memory, fd) < 0) {
        ::close(memory);
        if (held.original >= 0) ::close(held.original);
        held.original = -1;
        return;
    }
    held.held = memory;
}

// The held lines reach the terminal once the station's screen is gone, so nothing is lost.
void releaseOutput(HeldOutput& held) {
    if (held.held < 0) return;
    ::dup2(held.original, held.fd);
    ::lseek(held.held, 0, SEEK_SET);
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(held.held, buffer, sizeof buffer)) > 0) writeAll(held.fd, buffer, static_cast<size_t>(n));
    ::close(held.held);
    ::close(held.original);
    // Marks the output as released, so a second call does nothing.
    held.held = held.original = -1;
}

void giveBack() {
    if (!restore.active) return;
    // Cleared first, so that a signal or the exit hook arriving later finds nothing left to do.
    restore.active = 0;
    // The main screen has to be back before the held lines are copied out, or they would land on
    // the alternate screen and disappear with it.
    writeAll(restore.outputFd, LeaveSequence, sizeof LeaveSequence - 1);
    ::tcsetattr(restore.inputFd, TCSANOW, &restore.saved);
    for (HeldOutput& held : restore.held) releaseOutput(held);
}

void onEndingSignal(int signal) {
    // The handler may interrupt code that is about to read errno, so its value is put back at the
    // end.
    const int saved = errno;
    giveBack();
    // SA_RESETHAND put the usual action back; it takes its course once the handler returns.
    ::raise(signal);
    errno = saved;
}

// Only wakes the poll on resizeFd; the redrawing happens outside the handler. The pipe does not
// block: when it is full the byte is lost, but the bytes already in it keep it readable.
void onResize(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(restore.resizePipe[1], &byte, 1);
    errno = saved;
}

void giveBackAtExit() { giveBack(); }

int openOutput(int inputFd) {
    const int fd = ::open(TerminalDevice, O_WRONLY | O_CLOEXEC | O_NOCTTY);
    // Without a controlling terminal to open, the input descriptor is duplicated. Either way the
    // session owns the result and can close it without closing the input.
    return fd >= 0 ? fd : ::fcntl(inputFd, F_DUPFD_CLOEXEC, 3);
}

} // namespace

TerminalSession::TerminalSession(int inputFd) : inputFd_(inputFd) {
    // A second session would save the raw settings as if they were the user's own.
    if (restore.active) throw std::runtime_error("the terminal is already in use by the station");
    if (!::isatty(inputFd) || ::tcgetattr(inputFd, &restore.saved) != 0)
        throw std::runtime_error("standard input is not a terminal; use --display=sdl or --display=headless");
    outputFd_ = openOutput(inputFd);
    if (outputFd_ < 0) throw std::runtime_error(std::string("cannot write to the terminal: ") + std::strerror(errno));
    if (::pipe2(restore.resizePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(outputFd_);
        throw std::runtime_error(std::string("cannot watch the terminal's size: ") + std::strerror(errno));
    }
    restore.inputFd = inputFd;
    restore.outputFd = outputFd_;

    // Text buffered so far belongs on the terminal as it is now, so it is flushed before the
    // descriptors are diverted.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    holdOutput(restore.held[0], STDOUT_FILENO);
    holdOutput(restore.held[1], STDERR_FILENO);

    termios raw = restore.saved;
    ::cfmakeraw(&raw);
    // A read returns as soon as one byte is there, with no timer.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(inputFd, TCSANOW, &raw);
    // Set once the saved settings, descriptors and held output are in place, since giveBack uses
    // them all, and before the handlers that call it are installed.
    restore.active = 1;

    // The static registers the hook once per process, even when several sessions follow one
    // another.
    static const bool atExitRegistered = std::atexit(giveBackAtExit) == 0;
    (void)atExitRegistered;
    struct sigaction ending{};
    ending.sa_handler = onEndingSignal;
    ending.sa_flags = SA_RESETHAND;
    sigemptyset(&ending.sa_mask);
    for (size_t i = 0; i < std::size(EndingSignals); ++i) {
        ::sigaction(EndingSignals[i], nullptr, &restore.previous[i]);
        // A signal the station was started to ignore (nohup) stays ignored.
        if (restore.previous[i].sa_handler != SIG_IGN) ::sigaction(EndingSignals[i], &ending, nullptr);
    }
    struct sigaction resize{};
    resize.sa_handler = onResize;
    // Reads and writes interrupted by a resize resume by themselves. A poll does not: it returns
    // early, and the next one finds the byte in the pipe.
    resize.sa_flags = SA_RESTART;
    sigemptyset(&resize.sa_mask);
    ::sigaction(SIGWINCH, &resize, &restore.previousResize);

    write(EnterSequence);
}

TerminalSession::~TerminalSession() {
    // Flushed while the descriptors still lead to the memory files, so that giveBack copies this
    // text out with the rest.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    giveBack();
    // The handlers are replaced before the pipe is closed, because onResize writes to it.
    for (size_t i = 0; i < std::size(EndingSignals); ++i) ::sigaction(EndingSignals[i], &restore.previous[i], nullptr);
    ::sigaction(SIGWINCH, &restore.previousResize, nullptr);
    ::close(restore.resizePipe[0]);
    ::close(restore.resizePipe[1]);
    restore.resizePipe[0] = restore.resizePipe[1] = -1;
    ::close(outputFd_);
}

void TerminalSession::write(std::string_view bytes) { writeAll(outputFd_, bytes.data(), bytes.size()); }

TerminalSession::Size TerminalSession::size() const {
    winsize ws{};
    // When the terminal cannot tell its size, 25 rows of 80 columns are assumed, with the pixel
    // size left at 0.
    if (::ioctl(outputFd_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return {25, 80, 0, 0};
    return {ws.ws_row, ws.ws_col, ws.ws_xpixel, ws.ws_ypixel};
}

int TerminalSession::resizeFd() const { return restore.resizePipe[0]; }

// Empties the pipe, so several resizes in a row count as one. The read ends the loop by failing on
// the empty pipe instead of waiting.
bool TerminalSession::takeResized() {
    char buffer[64];
    bool any = false;
    while (::read(restore.resizePipe[0], buffer, sizeof buffer) > 0) any = true;
    return any;
}

} // namespace qvn
