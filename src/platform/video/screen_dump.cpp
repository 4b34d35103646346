/*
 * Turns the screen on show into dump files. The text functions build whole strings in memory, and
 * dumpDisplayAs chooses by mode which pair of files to write. dumpDisplay only makes the numbered
 * stem for it.
 */
#include "platform/video/screen_dump.h"

#include "platform/font/cp437.h"
#include "platform/video/png_writer.h"

#include <cstdio>
#include <fstream>

namespace qvn {

std::string textScreenAsUtf8(const TextScreen& screen) {
    std::string out;
    for (int r = 0; r < TextScreen::Rows; ++r) {
        // A CP437 code above 7Fh takes several bytes in UTF-8, so lines differ in byte length
        // though each has 80 characters.
        for (int c = 0; c < TextScreen::Cols; ++c) out += cp437ToUtf8(screen.character(r, c));
        out += '\n';
    }
    return out;
}

std::string textScreenAttributesAsHex(const TextScreen& screen) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (int r = 0; r < TextScreen::Rows; ++r) {
        for (int c = 0; c < TextScreen::Cols; ++c) {
            uint8_t a = screen.attribute(r, c);
            // High digit first: attribute 1Fh is written as "1F".
            out += hex[a >> 4];
            out += hex[a & 0x0F];
        }
        out += '\n';
    }
    return out;
}

std::string screenTextsAsLines(const TextLayer& layer) {
    std::string out;
    for (const ScreenText& text : layer.texts()) {
        out += std::to_string(text.x) + " " + std::to_string(text.y) + " " +
               (text.face == TextFace::Chart8x8 ? "8x8" : "8x16") + " " + std::to_string(text.colour) + " ";
        // Plain char may be signed; without the cast a code such as C4h could arrive as a negative
        // number.
        for (char c : text.cp437) out += cp437ToUtf8(static_cast<uint8_t>(c));
        out += '\n';
    }
    return out;
}

bool dumpDisplay(const Display& display, const std::string& dir, unsigned long long number) {
    char base[32];
    // Pads to four digits but never cuts: 7 gives "/0007", 12345 gives "/12345". The largest
    // 64-bit number has 20 digits and still fits the buffer.
    std::snprintf(base, sizeof base, "/%04llu", number);
    return dumpDisplayAs(display, dir + base);
}

bool dumpDisplayAs(const Display& display, const std::string& stem) {
    if (display.inGraphics()) {
        std::ofstream texts(stem + ".texts", std::ios::binary);
        texts << screenTextsAsLines(display.graphics.texts);
        return writeFramebufferPng(stem + ".png", display.graphics) && static_cast<bool>(texts);
    }
    std::ofstream txt(stem + ".txt", std::ios::binary);
    txt << textScreenAsUtf8(display.text);
    std::ofstream attr(stem + ".attr", std::ios::binary);
    attr << textScreenAttributesAsHex(display.text);
    return static_cast<bool>(txt) && static_cast<bool>(attr);
}

} // namespace qvn
