// Many stations storing into one PostgreSQL archive at once, each a process
// of its own storing finished tests through the station's own store
// (storeWorkingTest: the record, its files and its test-table row in one
// transaction) as fast as it can, while readers ask the web view's first
// page through ArchiveTestCatalogue. At the end: every test stored exactly
// once (the records counted against the stores that said "stored", each
// test's operator text unique), the store's p50 and p99, the page's.
//
//   plant_stations --archive=postgresql://... [--stations=100] [--seconds=600] [--readers=10]
#include "platform/isam/make_isam_backend.h"
#include "results/header_file.h"
#include "results/working_file_io.h"
#include "storage/archive_file.h"
#include "storage/archive_store.h"
#include "storage/archived_files.h"
#include "storage/test_table.h"
#include "storage/test_table_query.h"
#include "verdict/working_verdict.h"
#include "web/archive_test_catalogue.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace qvn;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Puts one complete finished test into the current directory, so the caller must already stand in
// its station's own folder. The operator text carries station and test number, S3N5 for station 3
// and n = 5. No two tests of a run share it, and the DISTINCT count at the end of main relies on
// that.
void writeFinishedTest(int station, int n) {
    char op[32];
    std::snprintf(op, sizeof op, "S%dN%d", station, n);
    HeaderFile header{"Ja02/80", "02:03", "K" + std::to_string(station % 1000), "PT7", "12", "3", "0.0014", "44",
                      "45", "2400", "07", op};
    std::string curve;
    for (int i = 0; i < 101; ++i) curve += "-1.250000\n";
    // Each archived file gets the same 101 lines. The header is written after the loop, so its
    // text stands even if the loop wrote a file of that name too.
    for (const ArchivedFile& archived : ArchivedFiles) writeWorkingFile(archived.workingFile, curve);
    writeWorkingFile(files::RollHeader, formatHeaderText(header));
}

// Takes its own copy, so sorting leaves the caller's vector as it was. The index is p times the
// size, cut to a whole number: p = 0.5 over 10 values gives index 5, the sixth smallest. The min
// keeps p = 1 inside the vector, and an empty vector gives 0.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

} // namespace

int main(int argc, char** argv) {
    std::string url;
    int stations = 100, readers = 10;
    double seconds = 600;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // rfind with position 0 tests for a prefix. The number given to substr is that prefix's
        // length and has to change with the option's name.
        if (a.rfind("--archive=", 0) == 0) url = a.substr(10);
        else if (a.rfind("--stations=", 0) == 0) stations = std::stoi(a.substr(11));
        else if (a.rfind("--seconds=", 0) == 0) seconds = std::stod(a.substr(10));
        else if (a.rfind("--readers=", 0) == 0) readers = std::stoi(a.substr(10));
    }
    if (url.empty()) {
        std::cerr << "usage: plant_stations --archive=postgresql://... [--stations=100] [--seconds=600] [--readers=10]\n";
        return 2;
    }
    // The process id in the name keeps two runs on one machine out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("qvn-plant-stations-" + std::to_string(::getpid()));
    fs::create_directories(root);
    // The archive is built once, before any station starts. The backend is a temporary that is
    // gone at the end of this statement, so no fork below copies it.
    makeIsamBackend(url, root, "bench")->build(ArchiveFileName, {ArchiveRecordLength, ArchiveKey});
    // Fixed before the forks, so stations and readers stop at the same moment. The time spent
    // starting the stations counts as part of the run.
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    std::vector<pid_t> children;
    for (int s = 0; s < stations; ++s) {
        const fs::path dir = root / ("station-" + std::to_string(s));
        fs::create_directories(dir);
        // The forks come before the catalogue and the reader threads. A forked child keeps only
        // the calling thread, so a lock held by another thread at that moment would stay locked in
        // it.
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The child leaves through _exit on each path, so it never goes on with the fork loop
            // or runs the clean-up the parent will do.
            if (::chdir(dir.c_str()) != 0) ::_exit(1);
            // Opened after the fork, so each station has a backend of its own, with its own name:
            // line-7 for station 7.
            IsamManager isam(makeIsamBackend(url, ".", "line-" + std::to_string(s)));
            std::ofstream out("stores.txt");
            // The deadline is looked at only between tests. A store begun just before it runs to
            // its end and is counted.
            for (int n = 0; Clock::now() < end; ++n) {
                writeFinishedTest(s, n);
                const TestVerdict verdict = judgeWorkingTest(".");
                // Only the store is timed; writing the files and judging them are done before the
                // clock is read.
                const auto start = Clock::now();
                const StoreAttempt attempt = storeWorkingTest(isam, verdict, TestBench{}, url);
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                // The variant is checked first because std::get throws when it holds the other
                // alternative. Whatever is not a Stored outcome is written as 0.
                const bool stored = std::holds_alternative<StoreOutcome>(attempt) &&
                                    std::get<StoreOutcome>(attempt).result == StoreOutcome::Result::Stored;
                out << ms << " " << (stored ? 1 : 0) << "\n";
            }
            // _exit runs no destructors, so without this close the last buffered lines would be
            // missing from the file the parent reads.
            out.close();
            ::_exit(0);
        }
        children.push_back(pid);
    }
    ArchiveTestCatalogue catalogue([&] { return makeIsamBackend(url, root, "", IsamAccess::ReadOnly); });
    std::vector<double> pages;
    std::mutex m;
    std::vector<std::thread> threads;
    for (int r = 0; r < readers; ++r)
        threads.emplace_back([&] {
            // Each reader gathers its times alone and takes the lock once at the end, so waiting
            // for the lock is never part of a measured page.
            std::vector<double> mine;
            while (Clock::now() < end) {
                const auto start = Clock::now();
                // An exception leaving a thread's function would end the whole process. A page
                // that throws still adds its time to the list.
                try {
                    catalogue.list({});
                } catch (const std::exception&) {
                }
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            std::lock_guard lock(m);
            pages.insert(pages.end(), mine.begin(), mine.end());
        });
    for (auto& t : threads) t.join();
    // The stations' files are complete only once their processes have ended, so this wait has to
    // come before stores.txt is read.
    for (pid_t pid : children) ::waitpid(pid, nullptr, 0);
    std::vector<double> stores;
    int64_t stored = 0, refused = 0;
    for (int s = 0; s < stations; ++s) {
        std::ifstream in(root / ("station-" + std::to_string(s)) / "stores.txt");
        double ms = 0;
        int ok = 0;
        // Reads back the pairs the stations wrote, such as "12.5 1". Refused stores count in the
        // percentiles and in the stores per second too.
        while (in >> ms >> ok) {
            stores.push_back(ms);
            ok ? ++stored : ++refused;
        }
    }
    int64_t records = 0, distinct = 0;
    auto reader = makeIsamBackend(url, root, "", IsamAccess::ReadOnly);
    // Both counts cover the whole test table, not just this run's rows, so the comparison at the
    // end holds only if the table was empty at the start.
    reader->querySideTable(ArchiveFileName, testTable(), "SELECT count(*), count(DISTINCT \"operator\") FROM {table}", {},
                           [&](const std::vector<TableValue>& row) {
                               records = static_cast<int64_t>(std::get<double>(row[0]));
                               distinct = static_cast<int64_t>(std::get<double>(row[1]));
                               return false;
                           });
    std::printf("%d stations for %.0f s: %lld stores said stored, %lld not; %lld rows in the test table, %lld "
                "distinct tests\n",
                stations, seconds, static_cast<long long>(stored), static_cast<long long>(refused),
                static_cast<long long>(records), static_cast<long long>(distinct));
    std::printf("store: p50 %.1f ms, p99 %.1f ms, %.0f stores/s; web page (%d readers): %zu pages, p50 %.1f ms, p99 %.1f ms\n",
                percentile(stores, 0.5), percentile(stores, 0.99), static_cast<double>(stores.size()) / seconds,
                readers, pages.size(), percentile(pages, 0.5), percentile(pages, 0.99));
    fs::remove_all(root);
    // 500 stores, 500 rows and 499 distinct operators give 1: a test was stored twice and another
    // lost. Refused stores alone do not fail the run.
    return records == stored && distinct == stored ? 0 : 1;
}
