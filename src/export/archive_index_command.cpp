/*
 * Runs the catch-up of the test table over the whole archive and turns its outcome into an exit
 * code. Messages go to standard error, and after a failure they still give the number of tests
 * indexed before it.
 */
#include "export/archive_index_command.h"

#include "export/catch_up_progress.h"
#include "export/stored_test_reader.h"

#include <iostream>

namespace qvn {

ExitCode runArchiveIndex(IsamBackend& archive) {
    const CatchUp caughtUp = indexMissingTests(archive, catchUpProgress("qvn-station archive index"));
    if (caughtUp.error) {
        std::cerr << "qvn-station archive index: " << storedTestReadFailure(caughtUp.error, archive) << " ("
                  << caughtUp.indexed << " stored tests indexed before it)\n";
        return ExitCode::ArchiveNotRead;
    }
    std::cerr << "qvn-station archive index: " << caughtUp.indexed
              << " stored tests indexed; every stored test has its row in the test table\n";
    return ExitCode::Completed;
}

} // namespace qvn
