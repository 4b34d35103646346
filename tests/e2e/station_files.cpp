#include "e2e/station_files.h"

#include "support/test_station.h"

namespace qvn::test {

std::map<std::string, std::string> stationFiles(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // The lock file holds the number of the process that ran there, the event log the time of day,
        // the bench file the bus the run was on; the archive's database and its write-ahead log are
        // SQLite's own bytes.
        if (!entry.is_regular_file() || name == "trace.jsonl" || name == "oxfile" || name == "oxfile-wal" ||
            name == "oxfile-shm" || name == "recovery.log" || name == "qvn-station.lock" ||
            name == "events.log" || name.ends_with("bench.qvn"))
            continue;
        files[std::filesystem::relative(entry.path(), dir).string()] = readFile(entry.path());
    }
    return files;
}

} // namespace qvn::test
