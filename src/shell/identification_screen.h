#pragma once
// The identification screen shared by the automatic test and the single
// tests: title box, the labels, the date and time of the visit, the ten field
// editors and the three prompts, then one key. Screens differ only by their
// title texts; what follows 's' is the caller's.
#include "core/station.h"

#include <optional>
#include <string>
#include <string_view>

namespace qvn {

struct IdentificationScreen {
    std::string_view companyLine; // row 2
    std::string_view ownerNotice; // row 4
    std::string_view title;       // row 7
    int titleColumn;
};

// Runs visits of the screen on the station's shared field buffers: 'r' clears
// them and visits again, '9' ends the program with exit code 0. Returns the
// header text on 's'; nullopt on 'b' or any other key (the main menu follows).
std::optional<std::string> runIdentificationScreen(Station& station, const IdentificationScreen& screen);

} // namespace qvn
