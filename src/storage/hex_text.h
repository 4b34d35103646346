#pragma once
// Bytes as lower-case hexadecimal text, as the spool and "recovery.log" keep record images.
#include <string>
#include <string_view>
#include <vector>

namespace qvn {

std::string toHex(const std::vector<char>& bytes);

// False, leaving bytes undefined, when text is not pairs of hexadecimal digits.
bool fromHex(std::string_view text, std::vector<char>& bytes);

} // namespace qvn
