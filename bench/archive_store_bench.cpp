// Storing a test durably (record, files and copies synced; goal: under 20 ms),
// and opening the archive list on 100,000 records up to its first key read
// (goal: first screen under 20 ms).
#include "archive/browse_archive.h"
#include "archive/archive_store_screen.h"
#include "platform/frontend/headless/headless_frontend.h"
#include "platform/isam/make_isam_backend.h"
#include "platform/isam/sqlite_backend.h"
#include "platform/program_exit.h"
#include "results/header_file.h"
#include "results/working_file_io.h"
#include "core/station.h"
#include "install/install_archive_file.h"
#include "storage/archive_file.h"
#include "storage/archive_record.h"
#include "storage/archived_files.h"
#include "verdict/working_verdict.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace qvn;

std::unique_ptr<Station> makeStation() {
    Station::Services services;
    services.clock = makeClock("virtual");
    services.frontend = makeHeadlessFrontend();
    services.speaker = makeSilentSpeaker();
    services.archive = makeIsamBackend("", ".", "bench");
    services.wallTimeAtStart = 0;
    return std::make_unique<Station>(StationSettings{}, std::move(services));
}

// A station directory of its own for the benchmark, left when it ends.
class BenchDirectory {
public:
    explicit BenchDirectory(const std::string& name)
        : previous_(std::filesystem::current_path()), dir_(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
        installArchiveFile(dir_, {});
    }
    ~BenchDirectory() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path previous_, dir_;
};

// The header of roll number roll (two digits) of coater 45, batch K12: its archive copies are K1245NN.*.
void writeHeader(int roll) {
    const std::string number = (roll < 10 ? "0" : "") + std::to_string(roll);
    HeaderFile header{"Ja02/80", "02:03", "K12", "PT7", "12", "3", "0.0014", "44", "45", "2400", number, "Smith"};
    writeWorkingFile(files::RollHeader, formatHeaderText(header));
}

void writeFinishedTest() {
    std::string curve;
    for (int i = 0; i < 101; ++i) curve += "-1.250000\n";
    for (const ArchivedFile& archived : ArchivedFiles) writeWorkingFile(archived.workingFile, curve);
    writeHeader(7);
}

void StoreTestDurably(benchmark::State& state) {
    BenchDirectory dir("qvn-bench-store");
    writeFinishedTest();
    auto station = makeStation();
    for (auto _ : state) {
        station->console().pushScreen();
        storeTest(*station, judgeWorkingTest("."), TestBench{});
    }
}
// A fixed number of stores, so that `strace -c` totals divide by it (bench/README.md).
BENCHMARK(StoreTestDurably)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// What the file system alone takes for the copies of one test: as many new
// files of the same sizes created, written, closed and renamed into place,
// with no sync at all.
void makeCopiesWithoutSync(int test) {
    for (const ArchivedFile& archived : ArchivedFiles) {
        const std::string content = *readWorkingFile(archived.workingFile);
        const std::string name = "floor" + std::to_string(test) + "." + std::to_string(archived.number);
        const int fd = ::open((name + ".new").c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
        if (fd < 0 || ::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
            throw std::runtime_error("cannot write " + name);
        ::close(fd);
        std::filesystem::rename(name + ".new", name);
    }
}

// A station's day: each test is of another roll, so its copies are new files
// and no old copy is replaced (StoreTestDurably stores one roll again and again).
// Beside each store, in the same run, the file system's floor for its copies.
void StoreEachRollDurably(benchmark::State& state) {
    BenchDirectory dir("qvn-bench-store-rolls");
    writeFinishedTest();
    auto station = makeStation();
    int roll = 0;
    double storeMs = 0, floorMs = 0;
    for (auto _ : state) {
        writeHeader(roll);
        auto start = std::chrono::steady_clock::now();
        station->console().pushScreen();
        storeTest(*station, judgeWorkingTest("."), TestBench{});
        const double thisStoreMs = millisecondsSince(start);
        storeMs += thisStoreMs;
        start = std::chrono::steady_clock::now();
        makeCopiesWithoutSync(roll++);
        floorMs += millisecondsSince(start);
        state.SetIterationTime(thisStoreMs / 1000.0);
    }
    state.counters["store_ms"] = storeMs / roll;
    state.counters["new_files_alone_ms"] = floorMs / roll;
    state.counters["store_over_new_files_alone"] = storeMs / floorMs;
}
BENCHMARK(StoreEachRollDurably)->Iterations(99)->Unit(benchmark::kMillisecond)->UseManualTime();

void ListOpenOnALargeArchive(benchmark::State& state) {
    BenchDirectory dir("qvn-bench-list");
    {
        std::ofstream("recovery.log");
        IsamManager isam(std::make_unique<SqliteBackend>(".", "bench"));
        isam.islogopen(RecoveryLogName);
        isam.isbegin();
        int handle = isam.isopen(ArchiveFileName, StoreOpenMode);
        ArchiveRecord record;
        for (int64_t i = 0; i < state.range(0); ++i) {
            char batch[8];
            std::snprintf(batch, sizeof batch, "%04d", static_cast<int>(i % 10000));
            record.store(ArchiveField::Date, "Ja02/80");
            record.store(ArchiveField::OxideBatch, batch);
            record.store(ArchiveField::Operator, "Smith");
            isam.iswrite(handle, record.bytes());
        }
        isam.isclose(handle);
        isam.iscommit();
    }
    for (auto _ : state) {
        auto station = makeStation();
        try {
            browseArchive(*station); // ends at its first key read: the script is empty
        } catch (const ProgramExit&) {
        }
    }
}
BENCHMARK(ListOpenOnALargeArchive)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
