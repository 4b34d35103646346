#include "platform/frontend/terminal/terminal_frontend.h"

#include "platform/frontend/terminal/cell_painter.h"
#include "platform/frontend/terminal/half_block_picture.h"
#include "platform/frontend/terminal/sixel_picture.h"
#include "platform/frontend/terminal/terminal_input_decoder.h"
#include "platform/frontend/terminal/terminal_session.h"
#include "platform/frontend/terminal/text_screen_cells.h"
#include "platform/frontend/terminal/too_small_message.h"
#include "platform/program_exit.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace qvn {

namespace {

using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// An ESC with nothing after it for this long is the Esc key, not the start of a sequence.
constexpr milliseconds EscapeWait(40);
// How long the terminal may take to say whether it draws sixels.
constexpr milliseconds AttributesWait(300);
constexpr int SixelAttribute = 4;
constexpr const char* AskDeviceAttributes = "\x1b[c";
constexpr const char* HideCursor = "\x1b[?25l";
constexpr CellStyle StatusStyle{DefaultColour, DefaultColour, BoldAttribute};
constexpr const char* TitlePrefix = "qvn-station";
// Raw input turns Ctrl+C into this byte instead of SIGINT.
constexpr char CtrlC = '\x03';

ColourForm terminalColourForm() {
    const char* colorterm = std::getenv("COLORTERM");
    return colourFormFor(colorterm ? colorterm : "");
}

class TerminalFrontend final : public Frontend {
public:
    TerminalFrontend() : session_(STDIN_FILENO), painter_(terminalColourForm()) { learnSixelSupport(); }

    void present(const Display& display) override {
        display_ = &display;
        draw();
    }

    void idle(KeyBuffer& keys, std::chrono::nanoseconds maxWait) override {
        takeEarlyKeys(keys);
        const auto deadline = SteadyClock::now() + maxWait;
        do {
            const auto left = std::chrono::ceil<milliseconds>(deadline - SteadyClock::now());
            readInput(keys, std::max(milliseconds(0), left));
        } while (SteadyClock::now() < deadline);
    }

    void waitForKey(KeyBuffer& keys, const Display& display) override {
        display_ = &display;
        takeEarlyKeys(keys);
        while (keys.empty()) readInput(keys, std::nullopt);
    }

    void showStatus(const std::string& text) override {
        status_ = text;
        const std::string title = text.empty() ? TitlePrefix : std::string(TitlePrefix) + " \u2013 " + text;
        session_.write("\x1b]2;" + title + "\x07");
        draw();
    }

private:
    // Primary device attributes: a terminal that draws sixels lists attribute 4.
    void learnSixelSupport() {
        session_.write(AskDeviceAttributes);
        const auto giveUp = SteadyClock::now() + AttributesWait;
        while (!decoder_.deviceAttributes() && SteadyClock::now() < giveUp) {
            const auto left = std::chrono::ceil<milliseconds>(giveUp - SteadyClock::now());
            if (!waitForBytes(static_cast<int>(left.count()))) break;
            readBytes(earlyKeys_);
        }
        if (const auto& attributes = decoder_.deviceAttributes())
            sixel_ = std::find(attributes->begin() + 1, attributes->end(), SixelAttribute) != attributes->end();
    }

    void takeEarlyKeys(KeyBuffer& keys) {
        for (uint16_t key : earlyKeys_) keys.push(key);
        earlyKeys_.clear();
    }

    // Waits up to timeout (forever without one) for the terminal; true when it has bytes.
    bool waitForBytes(int timeoutMs) {
        pollfd fds[2] = {{session_.inputFd(), POLLIN, 0}, {session_.resizeFd(), POLLIN, 0}};
        const int ready = ::poll(fds, 2, timeoutMs);
        if (ready <= 0) return false;
        if (fds[1].revents & POLLIN) {
            session_.takeResized();
            painter_.forget();
            sixelShown_.reset();
            draw();
        }
        return fds[0].revents & (POLLIN | POLLHUP | POLLERR);
    }

    void readBytes(std::vector<uint16_t>& keys) {
        char buffer[4096];
        const ssize_t n = ::read(session_.inputFd(), buffer, sizeof buffer);
        // The terminal went away (hang-up): the station ends as when the operator leaves with key 7.
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) throw ProgramExit(ExitCode::EndedByOperator);
        // Ctrl+C ends the station, as Ctrl+C and Ctrl+Break did on the PC; unwinding gives the terminal back.
        if (n > 0 && std::string_view(buffer, static_cast<size_t>(n)).find(CtrlC) != std::string_view::npos)
            throw ProgramExit(ExitCode::Interrupted);
        if (n > 0) {
            decoder_.feed(std::string_view(buffer, static_cast<size_t>(n)));
            pendingSince_ = SteadyClock::now();
        }
        const bool paused = SteadyClock::now() - pendingSince_ >= EscapeWait;
        for (uint16_t key : decoder_.takeKeys(paused)) keys.push_back(key);
    }

    void readInput(KeyBuffer& keys, std::optional<milliseconds> timeout) {
        int timeoutMs = timeout ? static_cast<int>(timeout->count()) : -1;
        if (decoder_.waitingForMore()) {
            const auto escapeLeft = std::chrono::ceil<milliseconds>(pendingSince_ + EscapeWait - SteadyClock::now());
            const int escapeMs = static_cast<int>(std::max(milliseconds(0), escapeLeft).count());
            timeoutMs = timeoutMs < 0 ? escapeMs : std::min(timeoutMs, escapeMs);
        }
        std::vector<uint16_t> typed;
        if (waitForBytes(timeoutMs)) readBytes(typed);
        else if (decoder_.waitingForMore()) typed = decoder_.takeKeys(SteadyClock::now() - pendingSince_ >= EscapeWait);
        for (uint16_t key : typed) keys.push(key);
    }

    void draw() {
        if (!display_) return;
        const TerminalSession::Size size = session_.size();
        CellGrid grid(size.rows, size.cols);
        if (size.rows < TextScreen::Rows || size.cols < TextScreen::Cols) {
            putTooSmallMessage(grid);
            sixelShown_.reset();
            session_.write(painter_.paint(grid) + HideCursor);
            return;
        }
        const bool statusRow = size.rows > TextScreen::Rows;
        if (display_->inGraphics()) {
            // A sixel picture larger than the window would scroll it: then the blocks serve.
            const bool sixelFits = size.pixelWidth == 0 ||
                                   (size.pixelWidth >= Framebuffer::Width && size.pixelHeight >= Framebuffer::Height);
            if (sixel_ && sixelFits) {
                drawSixel();
                return;
            }
            sixelShown_.reset();
            const HalfBlockCache& picture = halfBlockPicture(size, statusRow ? size.rows - 1 : size.rows);
            grid = picture.grid;
            if (statusRow) grid.putText(picture.rows, 0, status_, StatusStyle);
            session_.write(HideCursor + painter_.paint(grid));
            return;
        }
        sixelShown_.reset();
        putTextScreen(display_->text, grid);
        if (statusRow) grid.putText(TextScreen::Rows, 0, status_, StatusStyle);
        session_.write(HideCursor + painter_.paint(grid) + textCursorControl(display_->text));
    }

    // Shrinking the screen takes a while: done again only when the screen or the room for it
    // changed, not at every delay.
    struct HalfBlockCache {
        Framebuffer screen;
        int room = 0;
        CellGrid grid;
        int rows = 0;
    };

    const HalfBlockCache& halfBlockPicture(TerminalSession::Size size, int room) {
        const Framebuffer& screen = display_->graphics;
        const bool same = halfBlock_ && halfBlock_->room == room && halfBlock_->grid.rows() == size.rows &&
                          halfBlock_->grid.cols() == size.cols && halfBlock_->screen.pixels() == screen.pixels() &&
                          halfBlock_->screen.palette == screen.palette && halfBlock_->screen.texts == screen.texts;
        if (!same) {
            halfBlock_ = HalfBlockCache{screen, room, CellGrid(size.rows, size.cols), 0};
            halfBlock_->rows = putHalfBlockPicture(screen, halfBlock_->grid, room);
        }
        return *halfBlock_;
    }

    // A sixel picture is sent again only when the screen changed; the title carries the status.
    // Its pixels are the screen's 1:1, texts included: characters written over it would only
    // cover the glyphs with the terminal's own, of another size.
    void drawSixel() {
        const Framebuffer& screen = display_->graphics;
        if (sixelShown_ && sixelShown_->pixels() == screen.pixels() && sixelShown_->palette == screen.palette) return;
        sixelShown_ = screen;
        painter_.forget();
        session_.write(std::string(HideCursor) + "\x1b[0m\x1b[2J\x1b[H" + sixelPicture(screen));
    }

    TerminalSession session_;
    TerminalInputDecoder decoder_;
    CellPainter painter_;
    std::vector<uint16_t> earlyKeys_;
    SteadyClock::time_point pendingSince_{};
    const Display* display_ = nullptr;
    std::string status_;
    bool sixel_ = false;
    std::optional<Framebuffer> sixelShown_;
    std::optional<HalfBlockCache> halfBlock_;
};

} // namespace

std::unique_ptr<Frontend> makeTerminalFrontend() { return std::make_unique<TerminalFrontend>(); }

} // namespace qvn
