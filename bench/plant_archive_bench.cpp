// The plant archive on PostgreSQL (a throwaway cluster on loopback, fsync on):
// stores per second from 8 station processes storing at once, and opening
// the archive list on 1,000,000 records up to its first key read (goal:
// first screen under 50 ms).
#include "archive/browse_archive.h"
#include "archive/archive_store_screen.h"
#include "platform/frontend/headless/headless_frontend.h"
#include "platform/isam/make_isam_backend.h"
#include "platform/program_exit.h"
#include "results/header_file.h"
#include "results/working_file_io.h"
#include "core/station.h"
#include "storage/archive_file.h"
#include "storage/archived_files.h"
#include "support/postgres_test_cluster.h"
#include "install/install_archive_file.h"
#include "verdict/working_verdict.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

using namespace qvn;
namespace fs = std::filesystem;

constexpr int Stations = 8;
constexpr int StoresPerStation = 25;

// Built on the first call and kept until the process ends, so both benchmarks share one server and
// only the first pays for starting it.
test::PostgresTestCluster& cluster() {
    static test::PostgresTestCluster durable(true);
    return durable;
}

// A station with no screen, sound or real clock to wait on. The folder given to the archive is
// ".", so both callers change directory before they call this.
std::unique_ptr<Station> makeStation(const std::string& url, const std::string& name) {
    Station::Services services;
    services.clock = makeClock("virtual");
    services.frontend = makeHeadlessFrontend();
    services.speaker = makeSilentSpeaker();
    services.wallTimeAtStart = 0;
    services.archive = makeIsamBackend(url, ".", name);
    return std::make_unique<Station>(StationSettings{.archive = url}, std::move(services));
}

// A database with an empty archive file, as `qvn-station init --archive=...` leaves it.
std::string plantArchive(const fs::path& dir) {
    const std::string url = cluster().createDatabase();
    installArchiveFile(dir, url);
    return url;
}

void writeFinishedTest(int n) {
    // Four digits with leading zeros, the width of the archive key: 7 becomes "0007". The
    // remainder keeps larger numbers within the four digits and the buffer.
    char batch[8];
    std::snprintf(batch, sizeof batch, "%04d", n % 10000);
    HeaderFile header{"Ja02/80", "02:03", batch, "PT7", "12", "3", "0.0014", "44", "45", "2400", "07", "Smith"};
    std::string curve;
    for (int i = 0; i < 101; ++i) curve += "-1.250000\n";
    for (const ArchivedFile& archived : ArchivedFiles) writeWorkingFile(archived.workingFile, curve);
    // Written after the loop, so the header text stands even if the loop has put a curve in the
    // same file.
    writeWorkingFile(files::RollHeader, formatHeaderText(header));
}

// Each iteration forks eight children that store 25 tests each into one shared database, 200
// stores in all. The time runs from the first fork to the last exit, so opening the stations is
// part of it.
void StoresFromEightStationsAtOnce(benchmark::State& state) {
    if (!cluster().running()) return state.SkipWithError(cluster().error().c_str());
    const fs::path root = fs::temp_directory_path() / ("qvn-bench-plant-" + std::to_string(::getpid()));
    fs::create_directories(root);
    const std::string url = plantArchive(root);
    for (auto _ : state) {
        std::vector<pid_t> children;
        for (int s = 0; s < Stations; ++s) {
            const fs::path dir = root / ("station-" + std::to_string(s));
            fs::create_directories(dir);
            pid_t pid = ::fork();
            // The child makes its station after the fork, so no archive connection is shared
            // between processes. It leaves by _exit, which skips the destructors of statics: the
            // inherited cluster object belongs to the parent.
            if (pid == 0) {
                // Working files go to the current directory, so each child needs its own or the
                // stations would overwrite one another's tests.
                if (::chdir(dir.c_str()) != 0) ::_exit(1);
                auto station = makeStation(url, "bench-" + std::to_string(s));
                for (int n = 0; n < StoresPerStation; ++n) {
                    // Batch numbers differ across the stations of one iteration: station 3, store
                    // 4 gives 79, "0079". The next iteration uses the same numbers again.
                    writeFinishedTest(s * StoresPerStation + n);
                    station->console().pushScreen();
                    storeTest(*station, judgeWorkingTest("."), TestBench{});
                }
                ::_exit(0);
            }
            children.push_back(pid);
        }
        for (pid_t pid : children) ::waitpid(pid, nullptr, 0);
    }
    state.SetItemsProcessed(state.iterations() * Stations * StoresPerStation);
    state.counters["stores/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * Stations * StoresPerStation),
                           benchmark::Counter::kIsRate);
    fs::remove_all(root);
}
// Real time, because the work is done in the children and the server while this process mostly
// waits.
BENCHMARK(StoresFromEightStationsAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void ListOpenOnAPlantArchive(benchmark::State& state) {
    if (!cluster().running()) return state.SkipWithError(cluster().error().c_str());
    const fs::path dir = fs::temp_directory_path() / ("qvn-bench-plant-list-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string url = plantArchive(dir);
    // Filled by the database itself: a million stores through the station would take hours.
    test::execute(url, "INSERT INTO isam_records(file, key, image, station) "
                       "SELECT 'oxfile', substring(image from 13 for 4), image, 'bench' FROM ("
                       "SELECT convert_to(rpad('Ja02/8002:03', 12) || lpad((i % 10000)::text, 4, '0') || "
                       "rpad('PT7  12 3 0.0014', 41), 'UTF8') AS image FROM generate_series(1, " +
                           std::to_string(state.range(0)) + ") AS i) AS made");
    // Gives the query planner figures for the filled table at once, before the first timed
    // opening.
    test::execute(url, "ANALYZE isam_records");
    fs::current_path(dir);
    for (auto _ : state) {
        auto station = makeStation(url, "bench");
        // The exit arrives as an exception; catching it here lets the next iteration run. The
        // station is made inside the loop, so connecting counts towards the time.
        try {
            browseArchive(*station); // ends at its first key read: the script is empty
        } catch (const ProgramExit&) {
        }
    }
    // Step out before the folder is removed, or the process would be left in a directory that no
    // longer exists.
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir);
}
BENCHMARK(ListOpenOnAPlantArchive)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
