#pragma once
// Keys typed ahead on a station that was built without them.
#include "platform/keyboard/key_script.h"
#include "core/station.h"

#include <string_view>

namespace qvn::test {

inline void typeKeys(Station& station, std::string_view script) {
    for (uint16_t key : parseKeyScript(script))
        station.keys().push(key);
}

// A bench whose bus cannot start: a test run stops at its first operation.
inline constexpr const char* BusThatCannotStart = R"({"failures": [{"op": "gpibStart", "nth": 1}]})";

} // namespace qvn::test
