#pragma once
// The band the station draws over the wait picture while the operator waits:
// the step, what runs, a bar that moves, the time left in this wait and in the
// whole run. The station's own wait picture leaves the band free.
#include "console/console.h"
#include "platform/pcx/picture_kit.h"

#include <string>
#include <vector>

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

// The end of a run: it covers the whole picture below its header, so that nothing
// the picture says of a run still going stays on the screen, and shows the
// verdict large enough to be read from across the room.
struct FinishedBand {
    std::string notice;      // "Test finished: OX-11R7 stored in the archive"
    std::string verdictWord; // "FAIL", drawn large; empty: none
    std::string verdictLine; // "Verdict: FAIL (maximum output)"
    Rgb verdictColour{255, 255, 255};
    bool operator==(const FinishedBand&) const = default;
};

inline constexpr int ProgressBandTop = 338;
inline constexpr int ProgressBandHeight = 108;

// Draws the band in colours of the display's palette nearest to its own.
void drawProgressBand(PictureKit& kit, const Palette& palette, const ProgressBand& band);
// The same on the text screen, in rows 19 to 22, below what the text screens of a run show.
void drawTextProgressBand(Console& console, const ProgressBand& band);

// Draws the end of a run over the picture below its header, its texts wrapped to the screen.
void drawFinishedBand(PictureKit& kit, const Palette& palette, const FinishedBand& band);
// The same on the text screen, in the band's rows.
void drawTextFinishedBand(Console& console, const FinishedBand& band);

// A text cut into lines of at most `width` characters, at blanks where it has them.
std::vector<std::string> wrappedLines(const std::string& text, size_t width);

// m:ss of a time in milliseconds, rounded up to the second.
std::string minutesAndSeconds(uint64_t ms);

} // namespace qvn
