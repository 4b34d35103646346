/*
 * Gathers the reasons why a test should not begin, or would be worth less, before the operator
 * types anything. The helper checks return an empty string when they find nothing and a sentence
 * for the operator otherwise; checkBeforeATest sorts these into refusals and warnings. One finding
 * does not cut the others short, so the operator sees them together.
 */
#include "instrument/pre_flight.h"

#include "results/header_file.h"
#include "results/starter_master.h"
#include "results/test_disk_space.h"
#include "results/working_file_names.h"
#include "storage/archive_failure_reason.h"
#include "storage/archive_file.h"
#include "verdict/limits_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace qvn {

namespace {

// Rounds up to whole units of 1024 bytes: 1 byte reads 1 KB, 1024 bytes 1 KB and 1025 bytes 2 KB.
std::string kilobytes(std::uintmax_t bytes) { return std::to_string((bytes + 1023) / 1024) + " KB"; }

// Reachable, and where the station keeps no archive file at all the copies are all there is.
std::string archiveUnreachable(IsamManager& isam) {
    // Opened for input only to learn whether it can be reached, and closed at once so that no
    // handle stays behind.
    const int handle = isam.isopen(ArchiveFileName, ISINPUT);
    if (handle >= 0) {
        isam.isclose(handle);
        return {};
    }
    // ENOENT means that there is no archive file, which is no obstacle; another error becomes a
    // refusal with its reason.
    if (isam.iserrno() == ENOENT) return {};
    return "The archive cannot take the test: " + failureReason(isam, isam.iserrno());
}

std::string diskTooFull() {
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(".", error);
    // Free space that cannot be determined refuses the test just as too little does, because the
    // caller files this text under refusals. The error_code form of space reports the failure here
    // instead of throwing.
    if (error) return "The free disk space cannot be told: " + error.message();
    const std::uintmax_t needed = diskSpaceForOneTest();
    if (space.available >= needed) return {};
    return "Not enough disk space for the test: " + kilobytes(space.available) + " free in the station directory, " +
           "a test needs " + kilobytes(needed) + " for its files, their archive and spool copies and its record";
}

std::string limitsUnusable() {
    // A loop of links is there, and the reading below says why it cannot be used.
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(LimitsFileName, error)))
        return std::string("There is no limits file (") + LimitsFileName + "): the test will read NOT JUDGED";
    const LimitsReading reading = readLimitsFile();
    if (!reading.problem) return {};
    return "The limits cannot be used (" + problemText(*reading.problem) + "): the test will read NOT JUDGED";
}

std::string starterMaster() {
    const auto master = readHeaderFile(files::MasterHeader);
    // A master that is missing or cannot be read gives no warning here; only one recognised as the
    // placeholder does.
    if (!master || !isStarterMaster(*master)) return {};
    return "The master in use is the installation's STARTER placeholder, not a measured roll: "
           "make a tested roll the master (N or W on its first chart)";
}

} // namespace

PreFlight checkBeforeATest(Station& station) {
    PreFlight found;
    // Drops empty findings, so both lists hold only texts worth showing and an empty refusals list
    // means that the test may begin.
    const auto add = [](std::vector<std::string>& into, std::string finding) {
        if (!finding.empty()) into.push_back(std::move(finding));
    };
    add(found.refusals, [&]() -> std::string {
        const std::string why = station.instrumentsUnanswered();
        return why.empty() ? why : "The instruments do not answer: " + why;
    }());
    add(found.refusals, archiveUnreachable(station.isam()));
    add(found.refusals, diskTooFull());
    add(found.warnings, limitsUnusable());
    add(found.warnings, starterMaster());
    return found;
}

} // namespace qvn
