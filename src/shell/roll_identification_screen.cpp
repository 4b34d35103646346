/*
 * Leads from the check before a test, through the typed identification, to the running test. A
 * refused check or a screen that yields no header ends in the main menu; otherwise the header is
 * written and the outcome of the test sequence is passed back.
 */
#include "shell/roll_identification_screen.h"

#include "instrument/automatic_sequence.h"
#include "results/working_file_names.h"
#include "shell/header_text.h"
#include "shell/identification_screen.h"
#include "shell/pre_flight_screen.h"
#include "shell/run_failure_exit.h"
#include "shell/title_box.h"

namespace qvn {

namespace {

constexpr IdentificationScreen RollIdentificationScreen{QvnCompanyLine, QvnOwnerNotice,
                                                        "             QUALITY CONTROL TEST", 16};

} // namespace

Outcome writeHeaderAndStart(Station& station, std::string_view headerText) {
    // The header file is written before the sequence starts, and outside the wrapper that logs a
    // stopped test.
    writeHeaderFile(files::RollHeader, headerText);
    return runTestEndingTheProgramOnFailure(station, [&] { return runTestSequence(station); });
}

Outcome enterRollIdentification(Station& station) {
    // This value stands when the check refuses or the screen returns no header; a test that ran
    // replaces it.
    Outcome outcome = Outcome::ShowMenu;
    // Nothing is typed for a test that could not be measured or kept.
    if (!clearedForATest(station)) return outcome;
    if (auto header = runIdentificationScreen(station, RollIdentificationScreen))
        outcome = writeHeaderAndStart(station, *header);
    station.console().setCursor(0, 0);
    return outcome;
}

} // namespace qvn
