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
// The CP437 code of a Unicode point, or -1 when the code page has none.
int unicodeToCp437(char32_t point);

} // namespace qvn
