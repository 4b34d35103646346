#pragma once
// Screen dumps: a text screen as NNNN.txt (25 lines of 80 characters, UTF-8)
// and NNNN.attr (25 lines of 160 hex digits), a graphics screen as NNNN.png and
// its text layer as NNNN.texts.
#include "platform/video/display.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qvn {

std::string textScreenAsUtf8(const TextScreen& screen);
std::string textScreenAttributesAsHex(const TextScreen& screen);

// The text layer a line a text: "X Y FACE COLOUR TEXT", FACE 8x8 or 8x16, COLOUR the palette
// entry, TEXT in UTF-8 to the line's end.
std::string screenTextsAsLines(const TextLayer& layer);
std::string screenTextsAsLines(std::span<const ScreenText> texts);
// The texts of such lines again, or nullopt when a line is not one.
std::optional<std::vector<ScreenText>> screenTextsFromLines(std::string_view lines);

// Writes the screen on show as stem.{txt,attr} or stem.{png,texts}, each file whole under its
// name once it is there (the PNG before the texts); false on a write error.
bool dumpDisplayAs(const Display& display, const std::string& stem);

} // namespace qvn
