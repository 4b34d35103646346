#pragma once
// The key-script notation of scripted runs: plain characters stand for
// themselves, <Enter>, <Esc>, <Backspace>, <Tab>, <Up>, <Down>, <Left>,
// <Right>, <F1>..<F10> for those keys. A '<' that starts no known name is itself.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvn {

// Throws std::invalid_argument for a character no PC key produces.
std::vector<uint16_t> parseKeyScript(std::string_view script);
// The script that parses back to these keys (carries unread keys across a warm restart).
std::string formatKeyScript(const std::vector<uint16_t>& keys);

} // namespace qvn
