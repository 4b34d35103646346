/*
 * Ends a test by exception, building the exit first so the event recorded before the throw carries
 * its message and code.
 */
#include "shell/archive_log_exit.h"

#include "platform/program_exit.h"

namespace qvn {

void endForArchiveLog(Station& station, const ArchiveLogNotSetUp& failure) {
    const ProgramExit exit(ExitCode::ArchiveLogNotSetUp, failure.what());
    station.events().record("test-stopped", {{"reason", exit.message()}, {"exit_code", exit.code()}}, EventSync::Now);
    throw exit;
}

} // namespace qvn
