/*
 * Turns the display into dump files and reads dumped text lines back. dumpDisplayAs chooses by the
 * display's mode, builds the whole content in memory and passes it to writeWhole, which renames a
 * finished file into place. screenTextsFromLines undoes screenTextsAsLines: it cuts the input into
 * lines, and screenTextFromLine takes the fields off the front in the order they were written.
 */
#include "platform/video/screen_dump.h"

#include "platform/font/cp437.h"
#include "platform/font/utf8.h"
#include "platform/video/png_writer.h"

#include <charconv>
#include <cstdio>
#include <fstream>

namespace qvn {

std::string textScreenAsUtf8(const TextScreen& screen) {
    std::string out;
    for (int r = 0; r < TextScreen::Rows; ++r) {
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
            // High nibble first, so 0x1F becomes "1F" and column c sits at digits 2c and 2c + 1 of
            // its line.
            uint8_t a = screen.attribute(r, c);
            out += hex[a >> 4];
            out += hex[a & 0x0F];
        }
        out += '\n';
    }
    return out;
}

std::string screenTextsAsLines(const TextLayer& layer) { return screenTextsAsLines(layer.texts()); }

std::string screenTextsAsLines(std::span<const ScreenText> texts) {
    std::string out;
    for (const ScreenText& text : texts) {
        out += std::to_string(text.x) + " " + std::to_string(text.y) + " " +
               (text.face == TextFace::Chart8x8 ? "8x8" : "8x16") + " " + std::to_string(text.colour) + " ";
        // The text comes last because it may hold blanks itself; the four fields before it never
        // do.
        for (char c : text.cp437) out += cp437ToUtf8(static_cast<uint8_t>(c));
        out += '\n';
    }
    return out;
}

namespace {

// The next field of a line up to its one separating space, taken off the line.
std::string_view nextField(std::string_view& line) {
    const size_t space = line.find(' ');
    // Without a blank the line stays as it is, and the empty field fails the caller's checks.
    if (space == std::string_view::npos) return {};
    const std::string_view field = line.substr(0, space);
    line.remove_prefix(space + 1);
    return field;
}

std::optional<int> number(std::string_view field) {
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // from_chars stops at the first character that does not fit, so "12a" would give 12; requiring
    // the field's end refuses it. A minus sign is accepted.
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

std::optional<ScreenText> screenTextFromLine(std::string_view line) {
    // Declarators are evaluated left to right, so x takes the first field and y the second.
    const std::optional<int> x = number(nextField(line)), y = number(nextField(line));
    const std::string_view face = nextField(line);
    const std::optional<int> colour = number(nextField(line));
    if (!x || !y || !colour || *colour < 0 || *colour > 15 || (face != "8x8" && face != "8x16")) return std::nullopt;
    ScreenText text{*x, *y, face == "8x8" ? TextFace::Chart8x8 : TextFace::Text8x16, static_cast<uint8_t>(*colour), {}};
    // What is left of the line is the text, blanks included, and may be empty; nextUtf8Character
    // moves i on.
    for (size_t i = 0; i < line.size();) {
        const int code = unicodeToCp437(nextUtf8Character(line, i));
        if (code < 0) return std::nullopt;
        text.cp437 += static_cast<char>(code);
    }
    return text;
}

} // namespace

// One bad line, a blank one included, discards the whole list; empty input gives an empty list.
std::optional<std::vector<ScreenText>> screenTextsFromLines(std::string_view lines) {
    std::vector<ScreenText> texts;
    while (!lines.empty()) {
        const size_t end = lines.find('\n');
        if (end == std::string_view::npos) return std::nullopt; // a line cut short
        std::optional<ScreenText> text = screenTextFromLine(lines.substr(0, end));
        if (!text) return std::nullopt;
        texts.push_back(std::move(*text));
        lines.remove_prefix(end + 1);
    }
    return texts;
}

namespace {

// The file appears whole under its name: written beside it first, then renamed.
bool writeWhole(const std::string& path, std::string_view bytes) {
    const std::string part = path + ".part";
    {
        // The inner block closes the stream before the rename, and the explicit flush brings out a
        // late write error while it can still be returned.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) return false;
    }
    return std::rename(part.c_str(), path.c_str()) == 0;
}

} // namespace

bool dumpDisplayAs(const Display& display, const std::string& stem) {
    if (display.inGraphics()) {
        const std::vector<uint8_t> png = encodeFramebufferPng(display.graphics);
        // The chain stops at the first failure, so no texts file is written without its PNG.
        return !png.empty() &&
               writeWhole(stem + ".png", {reinterpret_cast<const char*>(png.data()), png.size()}) &&
               writeWhole(stem + ".texts", screenTextsAsLines(display.graphics.texts));
    }
    return writeWhole(stem + ".txt", textScreenAsUtf8(display.text)) &&
           writeWhole(stem + ".attr", textScreenAttributesAsHex(display.text));
}

} // namespace qvn
