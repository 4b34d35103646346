#pragma once
// Code page 437: the PC's character set, as Unicode code points.
#include <cstdint>
#include <string>

namespace qvn {

char32_t cp437ToUnicode(uint8_t code);
// UTF-8 text of one CP437 character (control codes show as their graphic glyphs, NUL as a space).
std::string cp437ToUtf8(uint8_t code);
// The CP437 code of a Unicode point, or -1 when the code page has none.
int unicodeToCp437(char32_t point);

} // namespace qvn
