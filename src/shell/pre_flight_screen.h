#pragma once
// The check before a test's identification screen, as the operator sees it:
// what stops the test stays on the screen with its reason until a key, and the
// main menu follows; what only lessens the test's worth is shown in passing.
#include "core/station.h"

namespace qvn {

inline constexpr const char* TestCannotStartText = "The Test Cannot Start";
inline constexpr const char* BeforeTheTestText = "Before The Test";
inline constexpr const char* BackToTheMenuText = "Press a key to go back to the main menu";

// Whether the test may go on to its identification screen.
bool clearedForATest(Station& station);

} // namespace qvn
