/*
 * Draws the wait band and the end-of-run band, each in a graphics form and a text form, from
 * structs whose texts are already worded. No state is kept between calls: the moving stripe gets
 * its place from the elapsed time handed in, so drawing the same band again gives the same
 * picture. Each form fills its area or pads its rows to full width, which wipes whatever longer
 * text stood there before. The wrapping and the time format are shared helpers that other screens
 * can use too.
 */
#include "core/progress_band.h"

#include <algorithm>
#include <cstdio>

namespace qvn {

namespace {

constexpr int BandLeft = 20;
constexpr int BandWidth = 600;
constexpr int Margin = 12;
constexpr int LineHeight = 20;
constexpr int CharacterWidth = 8;
constexpr int BarTop = ProgressBandTop + 50;
constexpr int BarHeight = 14;
constexpr int StripeWidth = 64;
constexpr uint64_t StripeStepMs = 25; // a wait of unknown length moves its stripe a pixel this often

constexpr Rgb BandColour{0, 0, 0};
constexpr Rgb StepColour{236, 180, 48};
constexpr Rgb TextColour{255, 255, 255};
constexpr Rgb BarFrameColour{140, 142, 150};
constexpr Rgb BarColour{120, 168, 224};

constexpr int TextTop = 19;
constexpr int TextLeft = 2;
constexpr int TextWidth = 76;
constexpr int StepAttribute = 0x1E;  // yellow on blue
constexpr int LineAttribute = 0x1F;  // white on blue
constexpr int BarAttribute = 0x1B;   // light cyan on blue
constexpr char FullBlock = '\xDB';
constexpr char LightShade = '\xB0';
constexpr int TextStripe = 8;

// The finished band: below the pictures' header, down to the screen's foot.
constexpr int FinishedTop = 76;
constexpr int FinishedLeft = 32;
constexpr int FinishedColumns = (640 - 2 * FinishedLeft) / CharacterWidth;
constexpr int VerdictScale = 6; // 48 x 96 pixels a character
constexpr int FinishedRows = 4; // of the text band
constexpr uint64_t TextStripeStepMs = 250;

} // namespace

std::string minutesAndSeconds(uint64_t ms) {
    // Rounding up keeps a countdown from reading 0:00 while time is left: 1 ms gives 0:01, 61000
    // ms gives 1:01 and 61001 ms gives 1:02.
    const uint64_t seconds = (ms + 999) / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%llu:%02llu", static_cast<unsigned long long>(seconds / 60),
                  static_cast<unsigned long long>(seconds % 60));
    return text;
}

void drawProgressBand(PictureKit& kit, const Palette& palette, const ProgressBand& band) {
    const auto entry = [&](Rgb colour) { return nearestPaletteEntry(palette, colour); };
    const int left = BandLeft + Margin, right = BandLeft + BandWidth - Margin;
    kit.fillBox(BandLeft, ProgressBandTop, BandWidth, ProgressBandHeight, entry(BandColour));
    kit.drawText(left, ProgressBandTop + 8, band.step, entry(StepColour));
    kit.drawText(left, ProgressBandTop + 8 + LineHeight, band.doing, entry(TextColour));

    const int barWidth = right - left;
    kit.fillBox(left, BarTop, barWidth, BarHeight, entry(BarFrameColour));
    // Filling a box one pixel smaller in the band's colour leaves a one-pixel frame and also wipes
    // the bar drawn last time.
    kit.fillBox(left + 1, BarTop + 1, barWidth - 2, BarHeight - 2, entry(BandColour));
    const int inside = barWidth - 4;
    if (band.barPermille >= 0) {
        // The inside is 572 pixels wide, so 500 permille fills 286; values above 1000 are capped
        // so that the bar stays in its frame.
        kit.fillBox(left + 2, BarTop + 2, inside * std::min(band.barPermille, 1000) / 1000, BarHeight - 4, entry(BarColour));
    } else {
        // A stripe that runs through the bar and comes round again.
        const int at = static_cast<int>((band.elapsedMs / StripeStepMs) % static_cast<uint64_t>(inside + StripeWidth)) - StripeWidth;
        // The stripe's left edge runs from -64 to 571, and clipping both ends lets it slide in at
        // the left and out at the right. At -64 nothing of it is visible, hence the test before
        // drawing.
        const int from = std::max(at, 0), to = std::min(at + StripeWidth, inside);
        if (to > from) kit.fillBox(left + 2 + from, BarTop + 2, to - from, BarHeight - 4, entry(BarColour));
    }
    const int lastLine = BarTop + BarHeight + 8;
    kit.drawText(left, lastLine, band.thisWait, entry(TextColour));
    kit.drawText(right - static_cast<int>(band.wholeRun.size()) * CharacterWidth, lastLine, band.wholeRun,
                 entry(TextColour));
}

// Looks back from the width limit for the last blank and cuts there; a word longer than the line
// is cut at the limit. With width 10, "hello world foo" gives "hello" and "world foo". The width
// must be at least 1 for the loop to move on, and an empty text gives no lines.
std::vector<std::string> wrappedLines(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = at + width;
        if (end >= text.size()) {
            lines.push_back(text.substr(at));
            break;
        }
        // The search includes the character just past the limit, so a word that ends exactly at
        // the width stays whole.
        const size_t blank = text.rfind(' ', end);
        if (blank != std::string::npos && blank > at) end = blank;
        lines.push_back(text.substr(at, end - at));
        at = end;
        while (at < text.size() && text[at] == ' ') ++at;
    }
    return lines;
}

void drawFinishedBand(PictureKit& kit, const Palette& palette, const FinishedBand& band) {
    const auto entry = [&](Rgb colour) { return nearestPaletteEntry(palette, colour); };
    kit.fillBox(0, FinishedTop, 640, 480 - FinishedTop, entry(BandColour));
    int y = FinishedTop + 20;
    for (const std::string& line : wrappedLines(band.notice, FinishedColumns)) {
        kit.drawText(FinishedLeft, y, line, entry(TextColour));
        y += LineHeight;
    }
    const uint8_t verdict = entry(band.verdictColour);
    if (!band.verdictWord.empty()) {
        // A word of four letters is 4 * 8 * 6 = 192 pixels wide and starts at x = 224 to stand
        // centred.
        const int width = static_cast<int>(band.verdictWord.size()) * CharacterWidth * VerdictScale;
        y += LineHeight;
        kit.drawLargeText((640 - width) / 2, y, band.verdictWord, verdict, VerdictScale);
        y += 16 * VerdictScale + LineHeight;
    }
    for (const std::string& line : wrappedLines(band.verdictLine, FinishedColumns)) {
        // A character is 16 pixels high, so lines that would cross the screen's foot are dropped.
        if (y + 16 > 480) break;
        kit.drawText(FinishedLeft, y, line, verdict);
        y += LineHeight;
    }
}

void drawTextFinishedBand(Console& console, const FinishedBand& band) {
    std::vector<std::string> lines = wrappedLines(band.notice, TextWidth);
    const size_t noticeLines = lines.size();
    for (const std::string& line : wrappedLines(band.verdictLine, TextWidth)) lines.push_back(line);
    // Exactly four rows are written: missing lines become blank ones that clear the old rows, and
    // surplus lines are cut from the end, so the verdict line gives way before the notice.
    lines.resize(FinishedRows);
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i].resize(TextWidth, ' ');
        console.putText(lines[i], i < noticeLines ? StepAttribute : LineAttribute, TextTop + static_cast<int>(i),
                        TextLeft);
    }
}

void drawTextProgressBand(Console& console, const ProgressBand& band) {
    const auto line = [&](std::string text, int attribute, int row) {
        text.resize(TextWidth, ' ');
        console.putText(text, attribute, row, TextLeft);
    };
    line(band.step, StepAttribute, TextTop);
    line(band.doing, LineAttribute, TextTop + 1);
    std::string bar(TextWidth, LightShade);
    if (band.barPermille >= 0) {
        std::fill_n(bar.begin(), TextWidth * std::min(band.barPermille, 1000) / 1000, FullBlock);
    } else {
        // The cast to int comes before the subtraction because the unsigned remainder could not go
        // below zero. The position runs from -8 to 75, and the loop's bounds keep only the cells
        // inside the bar.
        const int at = static_cast<int>((band.elapsedMs / TextStripeStepMs) % (TextWidth + TextStripe)) - TextStripe;
        for (int i = std::max(at, 0); i < std::min(at + TextStripe, TextWidth); ++i) bar[static_cast<size_t>(i)] = FullBlock;
    }
    console.putText(bar, BarAttribute, TextTop + 2, TextLeft);
    std::string last = band.thisWait;
    last.resize(TextWidth, ' ');
    // The whole-run text is laid over the right end of the row and wins where the two texts meet.
    // One longer than 76 characters is left out, since its start position would wrap round below
    // zero.
    if (band.wholeRun.size() <= static_cast<size_t>(TextWidth))
        last.replace(static_cast<size_t>(TextWidth) - band.wholeRun.size(), band.wholeRun.size(), band.wholeRun);
    console.putText(last, LineAttribute, TextTop + 3, TextLeft);
}

} // namespace qvn
