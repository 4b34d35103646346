#pragma once
// Address lists as the instrument code passes them: "28", "4" or "28,4".
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace qvn {

// Primary addresses 0-30 in list order; nullopt when the text is not such a list.
std::optional<std::vector<int>> parseAddressList(std::string_view text);

// The devices a serial poll asks, a byte of status for each: status is zeroed as far as it
// goes, and a text that is not a list, or names more devices than status holds, is nullopt.
std::optional<std::vector<int>> serialPollAddresses(std::string_view text, std::span<uint8_t> status);

} // namespace qvn
