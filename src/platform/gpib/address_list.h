#pragma once
// Address lists as the instrument code passes them: "28", "4" or "28,4".
#include <optional>
#include <string_view>
#include <vector>

namespace qvn {

// Primary addresses 0-30 in list order; nullopt when the text is not such a list.
std::optional<std::vector<int>> parseAddressList(std::string_view text);

} // namespace qvn
