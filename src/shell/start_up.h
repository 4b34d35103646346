#pragma once
#include "core/station.h"

namespace qvn {

// The program: the start picture, then the main menu until it returns.
void startUp(Station& station);

} // namespace qvn
