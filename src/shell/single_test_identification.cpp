#include "shell/single_test_identification.h"

#include "results/working_file_names.h"
#include "shell/header_text.h"
#include "shell/identification_screen.h"
#include "shell/title_box.h"

namespace qvn {

namespace {

constexpr IdentificationScreen SingleTestScreen{QuorvaneCompanyLine, QuorvaneSingleTestNotice,
                                                "             SELECTED QUALITY CONTROL TEST", 12};

SingleTestNext startSingleTest(Station& station, TestKind kind) {
    (void)station;
    (void)kind;
    // The single-test runs join here; until then the selection menu comes back,
    // where a run's reduction leads.
    return SingleTestNext::SelectTestMenu;
}

} // namespace

SingleTestNext singleTestIdentification(Station& station, TestKind kind) {
    const auto header = runIdentificationScreen(station, SingleTestScreen);
    station.console.setCursor(0, 0, 0);
    if (!header)
        return SingleTestNext::MainMenu;
    writeHeaderFile(files::singleTestFiles(kind)->header, *header);
    return startSingleTest(station, kind);
}

} // namespace qvn
