/*
 * Loops over picture, overlays, key and chosen function until a function returns EndProgram. The
 * overlays must follow showPicture, because each checks the pixels on show before writing. A lost
 * bus link or a failed archive log set-up leaves the loop by exception instead of returning.
 */
#include "shell/main_menu.h"

#include "archive/browse_archive.h"
#include "chart_screens/chart_sequence.h"
#include "instrument/conditioning_run.h"
#include "shell/assurance_lines.h"
#include "shell/bus_line.h"
#include "shell/last_test_line.h"
#include "core/show_until_key.h"
#include "platform/gpib/gpib_link_lost.h"
#include "platform/keyboard/key_codes.h"
#include "platform/program_exit.h"
#include "shell/archive_log_exit.h"
#include "shell/master_set_selection.h"
#include "shell/run_failure_exit.h"
#include "shell/roll_identification_screen.h"
#include "core/show_picture.h"
#include "shell/test_selection_menu.h"

namespace qvn {

namespace {

[[noreturn]] void restartStation(Station& station) {
    station.console().restoreScreen(1);
    station.console().clearScreen();
    station.warmRestart();
}

Outcome runMenuFunction(Station& station, char choice) {
    switch (choice) {
    case '1': return selectMasterSet(station);
    case '2': return selectTestMenu(station);
    case '3': return runConditioning(station);
    case '4': return showChartSequence(station);
    case '5': return browseArchive(station);
    // No break is needed: restartStation is [[noreturn]], so control cannot fall into key 7.
    case '6': restartStation(station);
    case '7': throw ProgramExit(ExitCode::EndedByOperator);
    case '8': return Outcome::EndProgram;
    case '9': return enterRollIdentification(station);
    default: return Outcome::ShowMenu;
    }
}

// A run whose bus link is gone cannot go on, and must not end like key 7: the
// reason stays on the screen until a key, then the program ends with its own code.
[[noreturn]] void stopTest(Station& station, const GpibLinkLost& lost) {
    const std::string reason = std::string("Test stopped: ") + lost.what();
    // Recorded before the wait for a key, so the event does not depend on someone being at the
    // station.
    station.events().record("test-stopped", {{"reason", lost.what()}}, EventSync::Now);
    // The chosen function may have switched to graphics, and the reason is written as console
    // text.
    station.display().setDefaultTextMode();
    station.console().clearScreen();
    station.console().setCursor(0, 0);
    showUntilKey(station, reason + "\n");
    throw ProgramExit(ExitCode::GpibLinkLost, reason);
}

} // namespace

Outcome mainMenu(Station& station) {
    for (;;) {
        showPicture(station, MainMenuPicture);
        // With no bus name set, the picture keeps the line it was drawn with.
        if (station.display().inGraphics() && !station.settings().busInUse.empty() &&
            hasBusLine(station.display().graphics))
            writeBusLine(station.display().graphics, station.settings().busInUse);
        // Read on every pass, so a test run from this menu can show its result as soon as the menu
        // returns.
        if (const auto last = lastTest(); last && station.display().inGraphics() &&
                                              hasLastTestLine(station.display().graphics))
            writeLastTestLine(station.display().graphics, *last);
        writeAssuranceLines(station);
        char choice = static_cast<char>(keyCharacter(station.readKey()));
        // Any other key draws the menu again without leaving graphics. It also means the default
        // case of runMenuFunction is not reached from here.
        if (choice < '1' || choice > '9') continue;
        // Functions start in text mode; showPicture runs again at the top of the next pass.
        station.display().setDefaultTextMode();
        Outcome outcome = Outcome::ShowMenu;
        try {
            // A working file the chosen function cannot go on without ends the program here.
            outcome = runEndingTheProgramOnFailure([&] { return runMenuFunction(station, choice); });
        } catch (const GpibLinkLost& lost) {
            stopTest(station, lost);
        } catch (const ArchiveLogNotSetUp& failure) {
            endForArchiveLog(station, failure);
        }
        // Every other outcome goes back to the menu.
        if (outcome == Outcome::EndProgram) {
            station.console().setCursor(0, 0);
            return Outcome::EndProgram;
        }
    }
}

} // namespace qvn
