#pragma once
// The limits file `qvn-station init` writes when the station directory has none.
#include <string_view>

namespace qvn {

extern const std::string_view DefaultLimitsText;

} // namespace qvn
