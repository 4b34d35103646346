#pragma once
// What the front end factory is told: which display, and how a window looks.

namespace qvn {

enum class DisplayChoice {
    Automatic, // the window where there is a desktop, else the terminal
    Sdl,
    Terminal,
    Headless,
};

struct FrontendOptions {
    DisplayChoice display = DisplayChoice::Automatic;
    int scale = 0;                 // window scale, 0 = fit the screen
    bool fullscreen = false;       // the window fills the screen (kiosk station)
    bool graphicalSession = false; // a desktop is there to open a window on
    // The window may live on SDL's invisible dummy driver when SDL_VIDEODRIVER names it:
    // only for tests of the window's own behaviour, never for the program.
    bool invisibleWindowAllowed = false;
};

} // namespace qvn
