/*
 * Turns comma-separated address text into numbers for the bus backends, all or nothing: one bad
 * item rejects the whole text. The serial poll variant also checks the list against the room for
 * status bytes.
 */
#include "platform/gpib/address_list.h"

#include <algorithm>
#include <charconv>

namespace qvn {

namespace {
constexpr int kHighestPrimaryAddress = 30;
}

std::optional<std::vector<int>> parseAddressList(std::string_view text) {
    std::vector<int> addresses;
    size_t pos = 0;
    while (true) {
        size_t comma = text.find(',', pos);
        std::string_view item = text.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        int address = -1;
        auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), address);
        // The number must fill the trimmed item: "4x" stops early and "28," leaves an empty second
        // item, so both fail. A returned list therefore holds at least one address.
        if (item.empty() || error != std::errc() || end != item.data() + item.size() || address < 0 ||
            address > kHighestPrimaryAddress)
            return std::nullopt;
        addresses.push_back(address);
        if (comma == std::string_view::npos) break;
        pos = comma + 1;
    }
    return addresses;
}

} // namespace qvn

namespace qvn {

std::optional<std::vector<int>> serialPollAddresses(std::string_view text, std::span<uint8_t> status) {
    // Zeroed before parsing, so a rejected text leaves no old status behind.
    std::fill(status.begin(), status.end(), uint8_t{0});
    auto list = parseAddressList(text);
    if (!list || list->size() > status.size()) return std::nullopt;
    return list;
}

} // namespace qvn
