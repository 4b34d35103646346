#pragma once
// At start: a limits file that cannot be used, or keys in it that mean
// nothing, shown on the text screen until a key.
#include "core/station.h"

namespace qvn {

inline constexpr const char* LimitsUnusableText = "The Limits File Cannot Be Used: Every Verdict Reads NOT JUDGED";
inline constexpr const char* LimitsKeysPassedOverText = "The Limits File Has Keys This Station Passes Over";
inline constexpr const char* AnyKeyText = "Press any key to go on";

// Nothing when "limits.toml" reads cleanly or is not there at all (a station
// directory from before limits: its verdicts read NOT JUDGED).
void showLimitsNotice(Station& station);

} // namespace qvn
