#pragma once
// The band the station draws over the wait picture while the operator waits:
// the step, what runs, a bar that moves, the time left in this wait and in the
// whole run. The station's own wait picture leaves the band free.
#include "console/console.h"
#include "platform/pcx/picture_kit.h"

#include <string>

namespace qvn {

struct ProgressBand {
    std::string step;        // "Step 3 of 6: maximum output"
    std::string doing;       // "Tape resting before the dropout count"
    int barPermille = 0;     // how much of this wait is over, 0-1000; -1: of unknown length
    uint64_t elapsedMs = 0;  // of a wait of unknown length: moves its bar
    std::string thisWait;    // "4:12 left in this wait"
    std::string wholeRun;    // "about 12:40 left until the end"; empty when not known
    bool operator==(const ProgressBand&) const = default;
};

inline constexpr int ProgressBandTop = 338;
inline constexpr int ProgressBandHeight = 108;

// Draws the band in colours of the display's palette nearest to its own.
void drawProgressBand(PictureKit& kit, const Palette& palette, const ProgressBand& band);
// The same on the text screen, in rows 19 to 22, below what the text screens of a run show.
void drawTextProgressBand(Console& console, const ProgressBand& band);

// m:ss of a time in milliseconds, rounded up to the second.
std::string minutesAndSeconds(uint64_t ms);

} // namespace qvn
