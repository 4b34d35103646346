/*
 * Writes the last test's roll, verdict and time as one centred line, the verdict in its own
 * colour. Space goes to the verdict first, then the time, and the roll gets what is left.
 */
#include "shell/last_test_line.h"

#include "platform/video/screen_text.h"

#include <algorithm>

namespace qvn {

namespace {

constexpr int LineLeft = LastTestLineCentreX - LastTestLineWidth / 2;
constexpr int CharacterWidth = 8;
// 184 / 8 = 23 characters.
constexpr size_t LineCharacters = LastTestLineWidth / CharacterWidth;

// Entries of the station's picture palette (install/picture_screens.cpp).
constexpr uint8_t Sky = 4, White = 6, Amber = 10, Red = 14, Green = 15;

// Matches whole words exactly; any other verdict, such as "NOT JUDGED", is sky blue.
uint8_t verdictInk(const std::string& verdict) {
    if (verdict == "PASS") return Green;
    if (verdict == "FAIL") return Red;
    if (verdict == "NO DATA") return Amber;
    return Sky;
}

} // namespace

// Ink is not accepted here, so a strip already written on fails until the picture is drawn again.
bool hasLastTestLine(const Framebuffer& screen) {
    for (int y = LastTestLineTop; y < LastTestLineTop + LastTestLineHeight; ++y)
        for (int x = LineLeft; x < LineLeft + LastTestLineWidth; ++x)
            if (screen.pixel(x, y) != LastTestLinePaper) return false;
    return true;
}

void writeLastTestLine(Framebuffer& screen, const LastTest& test) {
    const std::string verdict = test.verdict.substr(0, LineCharacters);
    const std::string time = test.time.substr(0, LineCharacters - verdict.size());
    // The 2 stands for the spaces around the verdict; "FAIL" and "02:19" leave 23 - 11 = 12 for
    // the roll. Without std::min the unsigned subtraction could wrap.
    const size_t room = LineCharacters - std::min(LineCharacters, verdict.size() + time.size() + 2);
    const std::string roll = test.roll.substr(0, room);
    const std::string gap = roll.empty() ? "" : " ";
    const size_t length = roll.size() + gap.size() + verdict.size() + 1 + time.size();
    // "OX-11R7 FAIL 02:19" is 18 characters, so x starts at 502 - 72 = 430.
    int x = LastTestLineCentreX - static_cast<int>(length) * CharacterWidth / 2;
    const auto put = [&](const std::string& text, uint8_t ink) {
        if (!text.empty()) drawScreenText(screen, TextFace::Text8x16, x, LastTestLineTop, text, ink);
        x += static_cast<int>(text.size()) * CharacterWidth;
    };
    put(roll + gap, White);
    put(verdict, verdictInk(test.verdict));
    put(" " + time, Sky);
}

} // namespace qvn
