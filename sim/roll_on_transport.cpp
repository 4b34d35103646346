/*
 * Finds the roll number by comparing the write times of the known header files and reading the
 * newest. Nothing is cached: the RollSource holds only the directory and searches again on each
 * call, so a header written in between is picked up.
 */
#include "sim/roll_on_transport.h"

#include "results/header_file.h"
#include "results/working_file_names.h"

#include <array>
#include <optional>
#include <system_error>

namespace qvn::sim {

namespace {

// The automatic test's header and those of the single tests.
constexpr std::array kHeaderFiles = {files::RollHeader, files::SingleFrequencyResponseHeader,
                                     files::SingleThirdHarmonicHeader, files::SingleSpectralNoiseHeader,
                                     files::SingleDropoutHeader};

} // namespace

std::string rollNumberOnTransport(const std::filesystem::path& dir) {
    std::optional<std::filesystem::path> newest;
    std::filesystem::file_time_type newestTime{};
    for (const char* name : kHeaderFiles) {
        std::error_code error;
        auto path = dir / name;
        auto written = std::filesystem::last_write_time(path, error);
        // A file that does not exist sets error and is passed over. On equal times the name
        // earlier in the list wins.
        if (error || (newest && written <= newestTime)) continue;
        newest = path;
        newestTime = written;
    }
    if (!newest) return {};
    // If the newest header cannot be read the answer is empty; older headers are not tried.
    std::optional<HeaderFile> header = readHeaderFile(newest->string());
    return header ? header->rollNumber : std::string();
}

RollSource rollsFromStationDirectory(std::filesystem::path dir) {
    return [dir = std::move(dir)] { return rollNumberOnTransport(dir); };
}

} // namespace qvn::sim
