/*
 * Takes the identification for one kind of single test, writes it to that kind's header file, runs
 * the test and tells the menu loop where to go next.
 */
#include "shell/single_test_identification.h"

#include "instrument/single_test_run.h"
#include "results/working_file_names.h"
#include "shell/header_text.h"
#include "shell/identification_screen.h"
#include "shell/run_failure_exit.h"
#include "shell/title_box.h"

namespace qvn {

namespace {

constexpr IdentificationScreen SingleTestScreen{QuorvaneCompanyLine, QuorvaneSingleTestNotice,
                                                "             SELECTED QUALITY CONTROL TEST", 12};

} // namespace

SingleTestNext singleTestIdentification(Station& station, TestKind kind) {
    const auto header = runIdentificationScreen(station, SingleTestScreen);
    station.console().setCursor(0, 0);
    if (!header)
        return SingleTestNext::MainMenu;
    // The result is dereferenced at once, so kind must be one that singleTestFiles has an entry
    // for.
    writeHeaderFile(files::singleTestFiles(kind)->header, *header);
    // An outcome of EndProgram is passed on as such; any other leads back to the test selection
    // menu.
    return nextAfter(runTestEndingTheProgramOnFailure(station, [&] { return runSingleTest(station, kind); }));
}

} // namespace qvn
