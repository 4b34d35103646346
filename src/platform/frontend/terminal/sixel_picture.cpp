/*
 * Encodes the screen as sixel text: first the 16 palette entries, then bands six pixels high from
 * top to bottom. Within a band, each colour that occurs there gets its own pass over the full
 * width, and the passes overlay one another. Equal neighbouring sixels are gathered into runs
 * before they are written.
 */
#include "platform/frontend/terminal/sixel_picture.h"

#include <array>

namespace qvn {

namespace {

constexpr int BandHeight = 6; // a sixel is six pixels stacked
constexpr int ShortestRepeat = 4; // "!n" pays off from four equal sixels on
// P2 = 1: a colour's unset bits leave the pixels the other colours paint.
constexpr const char* Start = "\x1bP0;1q\"1;1;640;480";
constexpr const char* End = "\x1b\\";

// Sixel RGB levels run from 0 to 100. Adding 127 rounds to the nearest: 255 gives 100, and 2 gives
// 1 rather than 0.
int percent(uint8_t level) { return (level * 100 + 127) / 255; }

void putRun(std::string& out, char sixel, int count) {
    if (count >= ShortestRepeat) {
        out += '!' + std::to_string(count) + sixel;
    } else {
        out.append(static_cast<size_t>(count), sixel);
    }
}

} // namespace

std::string sixelPicture(const Framebuffer& screen) {
    std::string out = Start;
    for (int colour = 0; colour < 16; ++colour) {
        const Rgb& c = screen.palette[colour];
        out += '#' + std::to_string(colour) + ";2;" + std::to_string(percent(c.r)) + ";" +
               std::to_string(percent(c.g)) + ";" + std::to_string(percent(c.b));
    }
    for (int top = 0; top < Framebuffer::Height; top += BandHeight) {
        std::array<bool, 16> present{};
        for (int y = top; y < top + BandHeight && y < Framebuffer::Height; ++y)
            for (int x = 0; x < Framebuffer::Width; ++x) present[screen.pixel(x, y)] = true;
        for (int colour = 0; colour < 16; ++colour) {
            if (!present[colour]) continue;
            out += '#' + std::to_string(colour);
            // No sixel has the value 0, so the first column starts a new run, and the zero count
            // keeps an empty one from being written.
            char run = 0;
            int count = 0;
            for (int x = 0; x < Framebuffer::Width; ++x) {
                // The top pixel is the lowest bit: the first and third pixels set give 5, sent as
                // 'D', five after '?'.
                int bits = 0;
                for (int k = 0; k < BandHeight && top + k < Framebuffer::Height; ++k)
                    if (screen.pixel(x, top + k) == colour) bits |= 1 << k;
                const char sixel = static_cast<char>('?' + bits);
                if (sixel == run) {
                    ++count;
                    continue;
                }
                if (count > 0) putRun(out, run, count);
                run = sixel;
                count = 1;
            }
            if (run != '?') putRun(out, run, count); // trailing empty sixels need not be sent
            // '$' goes back to the left edge of the same band for the next colour, while '-' below
            // moves on to the next band.
            out += '$';
        }
        out += '-';
    }
    out += End;
    return out;
}

} // namespace qvn
