/*
 * Makes the check that refuses an option value unless it is a whole number within a range, naming
 * unit and range in the message.
 */
#include "station/option_checks.h"

#include <charconv>

namespace qvn {

CLI::Validator wholeNumberOf(const char* unit, int from, int to) {
    const std::string range = std::string("a whole number of ") + unit + " from " + std::to_string(from) + " to " +
                              std::to_string(to);
    return CLI::Validator(
        [range, from, to](const std::string& text) -> std::string {
            int value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The number must use up the whole text: "10s" stops at the s and is refused, as are
            // "", "+5" and a value too large for int.
            const bool whole = error == std::errc() && end == text.data() + text.size();
            return whole && value >= from && value <= to ? std::string() : "wants " + range + ", not " + text;
        },
        "");
}

} // namespace qvn
