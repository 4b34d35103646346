#include "install/picture_screens.h"

#include "install/picture_painter.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

namespace qvn {

namespace {

// The pictures' own palette: a range of blues for the product's house style,
// greys for panels and reel flanges, browns for the oxide of the tape.
enum Colour : uint8_t {
    Black, Navy, Blue, Steel, Sky, Pale, White, Silver, Grey, Slate, Gold, Bronze, Oxide, Rust, Red, Green
};

constexpr Palette PicturePalette = {{
    {0, 0, 0},       {12, 24, 64},    {24, 52, 112},   {52, 96, 160},  {120, 168, 224}, {200, 220, 244},
    {255, 255, 255}, {200, 202, 208}, {140, 142, 150}, {72, 74, 84},   {236, 180, 48},  {150, 104, 24},
    {96, 52, 28},    {150, 86, 44},   {200, 48, 40},   {64, 176, 88},
}};

constexpr std::string_view CompanyName = "QVN, INC.";
constexpr std::string_view ParentName = "QUORVANE CORPORATION";
constexpr std::string_view ProductName = "QUALITY CONTROL MANAGEMENT SYSTEM";
constexpr std::string_view StationName = "Magnetic Tape Test Station";
constexpr std::string_view VersionText = "QCMS Version 2.4";
constexpr std::string_view CopyrightText = "Copyright (C) QVN, INC.  All rights reserved.";

constexpr int HeaderHeight = 68;
constexpr int FooterTop = 452;

const PsfFont& bigFont() { return PsfFont::vga16(); }

// A 4x4 ordered dither: mixes two palette colours where the palette has no shade between.
int bayer(int x, int y) {
    static constexpr std::array<int, 16> Matrix = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    return Matrix[size_t((y & 3) * 4 + (x & 3))];
}

// Blue at the top fading to navy at the bottom.
void background(Painter& p) {
    for (int y = 0; y < Framebuffer::Height; ++y)
        for (int x = 0; x < Framebuffer::Width; ++x) {
            const int level = 16 - (y * 17) / Framebuffer::Height;
            p.screen().setPixel(x, y, bayer(x, y) < level ? Blue : Navy);
        }
}

// Brushed metal lit from the top left: white at that rim, grey towards the opposite one.
uint8_t flangeShade(int x, int y, int radius) {
    const int light = (-(x + y) * 16) / radius; // -22..22
    if (light > 8) return bayer(x, y) < (light - 8) * 2 ? White : Silver;
    if (light < -10) return bayer(x, y) < (-10 - light) * 2 ? Grey : Silver;
    return Silver;
}

// A ten-and-a-half-inch open reel seen from the front: flange with three
// windows through which the wound tape shows, and the hub with its keyways.
void drawReel(Painter& p, int cx, int cy, int radius, int packRadius) {
    constexpr double WindowSpan = 62.0 * std::numbers::pi / 180.0;
    const double hubRadius = radius * 0.28, windowInner = hubRadius + radius * 0.09, windowOuter = radius * 0.86;
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x) {
            const double d = std::sqrt(double(x * x + y * y));
            if (d > radius + 0.5) continue;
            const double angle = std::atan2(double(y), double(x)) + std::numbers::pi / 2; // 0 at the top
            // Angular distance to the nearest window centre (windows at 0, 120, 240 degrees).
            double off = std::fmod(angle + 2 * std::numbers::pi, 2 * std::numbers::pi / 3);
            if (off > std::numbers::pi / 3) off -= 2 * std::numbers::pi / 3;
            const double edgeAngle = (std::abs(off) - WindowSpan / 2) * d; // pixels past the window's side
            const bool inWindow = d > windowInner && d < windowOuter && edgeAngle < 0;
            uint8_t colour;
            if (d > radius - 2.5) colour = Slate;
            else if (inWindow && (d - windowInner < 1.5 || windowOuter - d < 1.5 || edgeAngle > -1.5)) colour = Slate;
            else if (inWindow) colour = d <= packRadius ? (int(d) % 7 == 0 ? Rust : Oxide) : Black;
            else if (d < hubRadius * 0.42) colour = Black;
            else if (d < hubRadius * 0.62 && std::abs(off - std::numbers::pi / 3) < 0.2) colour = Black;
            else if (d < hubRadius) colour = d > hubRadius - 1.5 ? Slate : Grey;
            else colour = flangeShade(x, y, radius);
            p.screen().setPixel(cx + x, cy + y, colour);
        }
}

void header(Painter& p) {
    p.fillRect(0, 0, Framebuffer::Width, HeaderHeight, Navy);
    p.fillRect(0, HeaderHeight, Framebuffer::Width, 2, Gold);
    p.fillRect(0, HeaderHeight + 2, Framebuffer::Width, 1, Bronze);
    drawReel(p, 40, 34, 26, 20);
    p.text(82, 4, CompanyName, White, bigFont(), 2);
    p.text(84, 42, ParentName, Sky, bigFont());
    const int right = Framebuffer::Width - 18;
    p.text(right - Painter::textWidth(ProductName, bigFont()), 12, ProductName, Gold, bigFont());
    p.text(right - Painter::textWidth(StationName, bigFont()), 36, StationName, Pale, bigFont());
}

void footer(Painter& p, std::string_view prompt) {
    p.fillRect(0, FooterTop, Framebuffer::Width, Framebuffer::Height - FooterTop, Black);
    p.fillRect(0, FooterTop, Framebuffer::Width, 1, Steel);
    p.text(16, FooterTop + 7, prompt, Gold, bigFont());
    p.text(Framebuffer::Width - 16 - Painter::textWidth(VersionText, bigFont()), FooterTop + 7, VersionText, Grey, bigFont());
}

// A panel with a title strip, raised from the background like a dialog.
void titledPanel(Painter& p, int x, int y, int width, int height, std::string_view title) {
    p.fillRect(x + 6, y + 6, width, height, Black); // shadow
    p.bevelPanel(x, y, width, height, Silver, White, Slate, Bevel::Raised);
    p.fillRect(x + 6, y + 6, width - 12, 40, Steel);
    p.fillRect(x + 6, y + 45, width - 12, 1, Navy);
    p.text(x + 20, y + 10, title, White, bigFont(), 2);
}

void keyCap(Painter& p, int x, int y, char key) {
    p.bevelPanel(x, y, 30, 26, Pale, White, Grey, Bevel::Raised);
    p.frame(x - 1, y - 1, 32, 28, Slate);
    p.centredText(x + 15, y + 5, std::string_view(&key, 1), Navy, bigFont());
}

struct MenuEntry {
    char key;
    std::string_view meaning;
};

// What keys 1 to 9 of the main menu do, in the operator's words.
constexpr std::array<MenuEntry, 9> MenuEntries = {{
    {'1', "Select master set and start new test"},
    {'2', "Single tests"},
    {'3', "Tape conditioning run"},
    {'4', "Charts of the last test"},
    {'5', "Test archive"},
    {'6', "Restart the station"},
    {'7', "Exit program"},
    {'8', "Quit to DOS"},
    {'9', "New test with current master set"},
}};

} // namespace

void drawStartPicture(Framebuffer& screen) {
    screen.palette = PicturePalette;
    Painter p(screen);
    background(p);
    header(p);

    // The tape transport: two reels, guide rollers and the head block on a dark deck.
    const int deckX = 60, deckY = 92, deckW = 520, deckH = 262;
    p.fillRect(deckX + 6, deckY + 6, deckW, deckH, Black);
    p.bevelPanel(deckX, deckY, deckW, deckH, Slate, Grey, Black, Bevel::Raised, 3);
    p.bevelPanel(deckX + 12, deckY + 12, deckW - 24, deckH - 24, Black, Navy, Slate, Bevel::Sunken);
    const int reelY = 200, leftX = 190, rightX = 450, reelR = 92;
    const int rollerY = 318, headX = 320;
    // Tape from the left pack over the rollers and the heads to the right pack.
    p.line(leftX - 60, reelY + 26, 236, rollerY + 8, Oxide, 3);
    p.line(236, rollerY + 8, 404, rollerY + 8, Oxide, 3);
    p.line(404, rollerY + 8, rightX + 40, reelY + 46, Oxide, 3);
    drawReel(p, leftX, reelY, reelR, 76);
    drawReel(p, rightX, reelY, reelR, 48);
    for (int rollerX : {236, 404}) {
        p.fillCircle(rollerX, rollerY, 9, Silver);
        p.fillCircle(rollerX, rollerY, 3, Slate);
    }
    p.bevelPanel(headX - 42, rollerY - 4, 84, 24, Grey, Silver, Slate, Bevel::Raised);
    for (int head = 0; head < 3; ++head) p.fillRect(headX - 30 + head * 24, rollerY + 2, 12, 12, Bronze);
    p.fillCircle(deckX + 30, deckY + deckH - 30, 5, Green); // power lamp
    p.text(deckX + 42, deckY + deckH - 38, "POWER", Grey, PsfFont::vga8());

    p.centredText(Framebuffer::Width / 2, 366, ProductName, Gold, bigFont(), 2);
    p.centredText(Framebuffer::Width / 2, 404, "Automatic Quality Control of Magnetic Recording Tape", White, bigFont());
    p.centredText(Framebuffer::Width / 2, 426, CopyrightText, Sky, bigFont());
    footer(p, "Starting up, please wait ...");
}

void drawMainMenuPicture(Framebuffer& screen) {
    screen.palette = PicturePalette;
    Painter p(screen);
    background(p);
    header(p);

    const int panelX = 20, panelY = 84, panelW = 600, panelH = 356;
    titledPanel(p, panelX, panelY, panelW, panelH, "MAIN MENU");
    p.text(panelX + panelW - 20 - Painter::textWidth("Press a key 1 - 9", bigFont()), panelY + 18, "Press a key 1 - 9",
           Pale, bigFont());

    const int firstRow = panelY + 60, rowStep = 32;
    for (size_t i = 0; i < MenuEntries.size(); ++i) {
        const int y = firstRow + int(i) * rowStep;
        keyCap(p, panelX + 24, y, MenuEntries[i].key);
        p.text(panelX + 70, y + 5, MenuEntries[i].meaning, Black, bigFont());
        if (i + 1 < MenuEntries.size()) p.fillRect(panelX + 70, y + rowStep - 3, 300, 1, Grey);
    }

    // The roll on the right, in a sunken well, with the station's state below it.
    const int wellX = 404, wellY = panelY + 58, wellW = 196, wellH = 280;
    p.bevelPanel(wellX, wellY, wellW, wellH, Navy, Slate, White, Bevel::Sunken);
    drawReel(p, wellX + wellW / 2, wellY + 104, 84, 66);
    p.fillCircle(wellX + 56, wellY + 236, 6, Green);
    p.text(wellX + 70, wellY + 228, "READY", Green, bigFont());
    // The menu writes the bus in use over this line (shell/bus_line.h, which must find it here).
    p.centredText(wellX + wellW / 2, wellY + 256, "GPIB devices 28 and 4", Sky, PsfFont::vga8());
    footer(p, "Select a function by its number");
}

void drawWaitPicture(Framebuffer& screen) {
    screen.palette = PicturePalette;
    Painter p(screen);
    background(p);
    header(p);

    // The panel ends above the band where the station shows the test's progress.
    const int panelX = 60, panelY = 84, panelW = 520, panelH = 244;
    titledPanel(p, panelX, panelY, panelW, panelH, "TEST IN PROGRESS");
    p.bevelPanel(panelX + 20, panelY + 64, 160, 160, Navy, Slate, White, Bevel::Sunken);
    drawReel(p, panelX + 100, panelY + 144, 70, 56);

    static constexpr std::array<std::string_view, 6> Lines = {
        "The automatic test of the roll", "is running.", "", "Please wait.", "Do not stop the transport",
        "and do not remove the tape.",
    };
    const int textX = panelX + 204;
    for (size_t i = 0; i < Lines.size(); ++i)
        p.text(textX, panelY + 72 + int(i) * 22, Lines[i], i == 3 ? Navy : Black, bigFont());

    footer(p, "Measurement running - the station returns by itself");
}

} // namespace qvn
