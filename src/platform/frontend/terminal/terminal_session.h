#pragma once
// The terminal taken over for the station: raw input, the alternate screen,
// and the program's own standard output and error held back while it is
// drawn on. Everything is given back on every way out: the destructor, exit(),
// and the signals that end the program (SIGTERM, SIGINT, SIGHUP, SIGQUIT and
// the crash signals), which then take their usual course.
#include <string_view>

namespace qvn {

class TerminalSession {
public:
    struct Size {
        int rows = 0;
        int cols = 0;
        int pixelWidth = 0; // of the text area; 0 when the terminal does not say
        int pixelHeight = 0;
    };

    // Takes over the terminal on inputFd; throws std::runtime_error when it is not a terminal.
    explicit TerminalSession(int inputFd);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    void write(std::string_view bytes);
    Size size() const;
    int inputFd() const { return inputFd_; }
    // Readable when the terminal was resized; drain it with takeResized().
    int resizeFd() const;
    bool takeResized();

private:
    int inputFd_;
    int outputFd_;
};

} // namespace qvn
