/*
 * Changes the process's working directory, creating it first on request, and ends the program when
 * either step fails.
 */
#include "station/station_directory.h"

#include "platform/program_exit.h"

#include <filesystem>
#include <system_error>

namespace qvn {

void enterStationDirectory(const std::string& dir, bool create) {
    if (dir.empty()) return;
    std::error_code error;
    if (create) std::filesystem::create_directories(dir, error);
    // Skipped after a failed creation, so that error is the one reported.
    if (!error) std::filesystem::current_path(dir, error);
    if (error)
        throw ProgramExit(ExitCode::BadOptions,
                          "qvn-station: cannot use the station directory " + dir + ": " + error.message());
}

} // namespace qvn
