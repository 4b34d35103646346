/*
 * Converts text to and from blank-padded fields; a value's own trailing blanks are lost on the way
 * back, and an all-blank field reads as empty.
 */
#include "platform/isam/record_fields.h"

#include <algorithm>

namespace qvn {

void stchar(std::string_view value, std::span<char> field) {
    size_t n = std::min(value.size(), field.size());
    std::copy_n(value.begin(), n, field.begin());
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), ' ');
}

std::string ldchar(std::span<const char> field) {
    size_t n = field.size();
    while (n > 0 && field[n - 1] == ' ') --n;
    return std::string(field.data(), n);
}

} // namespace qvn
