#pragma once
// Code page 437: the PC's character set, as Unicode code points.
#include <cstdint>
#include <string>
#include <string_view>

namespace qvn {

char32_t cp437ToUnicode(uint8_t code);
// UTF-8 text of one CP437 character (control codes show as their graphic glyphs, NUL as a space).
std::string cp437ToUtf8(uint8_t code);
// UTF-8 of text the station keeps in the code page (typed fields, station
// names): ASCII as it is, every other byte as its CP437 character.
std::string cp437TextToUtf8(std::string_view text);
// Replaces in UTF-8 text every control code (0x01-0x1F, 0x7F) by the glyph
// the station's screen draws for it ("←" for ESC) and NUL by a space, so a
// control typed into a field reaches no terminal or spreadsheet as a control.
// Text without one is left as it is, uncopied.
void showControlCodesAsGlyphs(std::string& utf8);
// The CP437 code of a Unicode point, or -1 when the code page has none.
int unicodeToCp437(char32_t point);

} // namespace qvn
