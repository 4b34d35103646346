#include "shell/main_menu.h"

#include "archive/browse_archive.h"
#include "charts/chart_sequence.h"
#include "instrument/conditioning_run.h"
#include "platform/keyboard/key_codes.h"
#include "platform/program_exit.h"
#include "shell/master_set_selection.h"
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
    case '6': restartStation(station);
    case '7': throw ProgramExit(ExitCode::EndedByOperator);
    case '8': return Outcome::EndProgram;
    case '9': return enterRollIdentification(station);
    default: return Outcome::ShowMenu;
    }
}

} // namespace

Outcome mainMenu(Station& station) {
    for (;;) {
        showPicture(station, MainMenuPicture);
        char choice = static_cast<char>(keyCharacter(station.readKey()));
        if (choice < '1' || choice > '9') continue;
        station.display().setDefaultTextMode();
        if (runMenuFunction(station, choice) == Outcome::EndProgram) {
            station.console().setCursor(0, 0);
            return Outcome::EndProgram;
        }
    }
}

} // namespace qvn
