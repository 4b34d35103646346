/*
 * Starts the station with display options and environments under which it cannot be shown, and
 * checks the refusal. Each case supplies arguments, variables and an expected piece of the message
 * to the one test body, which runs them in a fresh directory.
 */
#include "e2e/station_run.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qvn {
namespace {

// A start that cannot show the station: exit code 1 and one line that says why, never a
// station running where nobody sees it (SDL's invisible drivers are not a window).
struct Refusal {
    const char* name;
    std::vector<std::string> args;
    // NAME=value entries for the run. An empty value, as in "DISPLAY=", is expected to be reported
    // as not set.
    std::vector<std::string> environment;
    const char* says;
};

class MakeFrontendRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(MakeFrontendRefusal, EndsWithExitCodeOneAndTheReason) {
    test::ScopedStationDirectory dir;
    std::vector<std::string> args = GetParam().args;
    args.push_back("--clock=virtual");
    const test::StationRun run = test::runStation(dir.path(), args, GetParam().environment);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
    // Exactly one newline means the reason is the only line on standard error.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// The last case expects the reason in brackets where the case with --display=sdl expects a colon,
// so the two ways of reaching the same dead display are told apart.
INSTANTIATE_TEST_SUITE_P(
    Starts, MakeFrontendRefusal,
    ::testing::Values(
        Refusal{"NoDesktopNoTerminal", {}, {"DISPLAY=", "WAYLAND_DISPLAY="},
                "choose one with --display=sdl, --display=terminal or --display=headless"},
        Refusal{"WindowWithoutDisplay", {"--display=sdl"}, {"DISPLAY=", "WAYLAND_DISPLAY="},
                "cannot open a window: DISPLAY is not set"},
        Refusal{"WindowOnADisplayNobodyServes", {"--display=sdl"}, {"DISPLAY=:4093", "WAYLAND_DISPLAY="},
                "cannot open a window: no X display answers at DISPLAY=:4093"},
        Refusal{"WindowOnSdlsOffscreenDriver", {"--display=sdl"}, {"SDL_VIDEODRIVER=offscreen"},
                "cannot open a window: SDL_VIDEODRIVER names SDL's invisible \"offscreen\" driver"},
        Refusal{"DefaultOnADisplayNobodyServes", {}, {"DISPLAY=:4093", "WAYLAND_DISPLAY="},
                "cannot open a window (no X display answers at DISPLAY=:4093"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

} // namespace
} // namespace qvn
