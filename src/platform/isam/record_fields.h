#pragma once
// Character fields of a fixed-length record: stored left-aligned, blank padded,
// no terminator; read back without the trailing blanks.
#include <span>
#include <string>
#include <string_view>

namespace qvn {

// Copies value into field, cut to its width, padded with blanks.
void stchar(std::string_view value, std::span<char> field);

// The field's characters without the trailing blanks.
std::string ldchar(std::span<const char> field);

} // namespace qvn
