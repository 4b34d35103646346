#pragma once
// UTF-8, the encoding of everything the station writes for Linux (terminals, files, titles).
#include <string>
#include <string_view>

namespace qvn {

void appendUtf8(std::string& out, char32_t point);
// The character that starts at text[i]; i moves past it. A broken sequence gives what its bytes hold.
char32_t nextUtf8Character(std::string_view text, size_t& i);

} // namespace qvn
