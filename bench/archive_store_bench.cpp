// Storing a test durably (the record with its files committed, the copies
// after it), in process and through a new station process per store beside a
// bare SQLite transaction of the same record on the same disk (goal: at most
// 2x), and opening the archive list on 100,000 records up to its first key
// read (goal: first screen under 20 ms).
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
#include "storage/archive_store.h"
#include "storage/archive_record.h"
#include "storage/archived_files.h"
#include "verdict/working_verdict.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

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

// The record and files of a test as SQLite alone would keep them: the archive
// file's own tables, one transaction of one record with its files on a
// connection opened before the clock starts, as the station's is by the time it stores.
class BareSqliteArchive {
public:
    explicit BareSqliteArchive(const std::string& path) : path_(path) {
        sqlite3* db = open();
        exec(db, "PRAGMA journal_mode=WAL");
        exec(db, "CREATE TABLE records(recnum INTEGER PRIMARY KEY AUTOINCREMENT, key BLOB NOT NULL, image BLOB NOT "
                 "NULL, station TEXT NOT NULL, stored_at TEXT NOT NULL DEFAULT "
                 "(strftime('%Y-%m-%dT%H:%M:%fZ','now')))");
        exec(db, "CREATE TABLE record_files(recnum INTEGER NOT NULL REFERENCES records(recnum), number INTEGER NOT "
                 "NULL, content BLOB NOT NULL, PRIMARY KEY(recnum, number))");
        exec(db, "CREATE INDEX records_key ON records(key, recnum)");
        sqlite3_close(db);
    }

    // Milliseconds from BEGIN to the COMMIT on disk.
    double store(const std::string& image, const std::vector<StoredFile>& files) {
        sqlite3* db = open();
        const auto start = std::chrono::steady_clock::now();
        exec(db, "BEGIN");
        sqlite3_stmt* record = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO records(key, image, station) VALUES(?, ?, 'bench')", -1, &record, nullptr);
        sqlite3_bind_blob(record, 1, image.data() + 12, 4, SQLITE_STATIC);
        sqlite3_bind_blob(record, 2, image.data(), static_cast<int>(image.size()), SQLITE_STATIC);
        if (sqlite3_step(record) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_finalize(record);
        const sqlite3_int64 recnum = sqlite3_last_insert_rowid(db);
        sqlite3_stmt* file = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO record_files(recnum, number, content) VALUES(?, ?, ?)", -1, &file, nullptr);
        for (const StoredFile& f : files) {
            sqlite3_reset(file);
            sqlite3_bind_int64(file, 1, recnum);
            sqlite3_bind_int(file, 2, f.number);
            sqlite3_bind_blob(file, 3, f.content.data(), static_cast<int>(f.content.size()), SQLITE_STATIC);
            if (sqlite3_step(file) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
        }
        sqlite3_finalize(file);
        exec(db, "COMMIT");
        const double ms = millisecondsSince(start);
        sqlite3_close(db);
        return ms;
    }

private:
    sqlite3* open() {
        sqlite3* db = nullptr;
        if (sqlite3_open(path_.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path_);
        exec(db, "PRAGMA synchronous=FULL");
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return db;
    }
    static void exec(sqlite3* db, const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    }
    std::string path_;
};

// What the station stored last, as the event log says: its record, files and how long the store took.
double lastStoreMs() {
    std::ifstream log("events.log");
    double ms = -1;
    for (std::string line; std::getline(log, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event.value("event", "") == "test-finished") ms = event.value("store_ms", -1.0);
    }
    return ms;
}

std::vector<StoredFile> lastRecordFiles(IsamManager& isam, std::string& image) {
    const int handle = isam.isopen(ArchiveFileName, ISINPUT + ISMANULOCK);
    ArchiveRecord record;
    record.fitTo(isam.isreclen());
    std::vector<StoredFile> files;
    for (int mode = ISFIRST; isam.isread(handle, record.bytes(), mode) == 0; mode = ISNEXT) {
        image.assign(record.bytes().begin(), record.bytes().end());
        isam.isreadfiles(handle, files);
    }
    isam.isclose(handle);
    return files;
}

// What users run: a new station process per test (identification, the whole test on the
// virtual clock, the store, the warm restart, key 7), each a new roll; the store's own time
// from the event log. Beside it in the same run: the store in process (the archive kept
// open, as the other benchmarks) and a bare SQLite transaction of the same record and files.
void StoreAsAStationProcess(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "qvn-bench-store-process";
    std::filesystem::remove_all(dir);
    const auto station = dir / "station", inProcessStation = dir / "in-process";
    std::filesystem::create_directories(station);
    std::filesystem::create_directories(inProcessStation);
    installArchiveFile(inProcessStation, {});
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(station);
    if (std::system((std::string(QVN_STATION_BINARY) + " init >/dev/null").c_str()) != 0)
        throw std::runtime_error("init failed");
    BareSqliteArchive bare((dir / "bare.sqlite").string());
    IsamManager inProcess(std::make_unique<SqliteBackend>(inProcessStation, "bench"));
    double processMs = 0, inProcessMs = 0, bareMs = 0;
    int roll = 0;
    for (auto _ : state) {
        char number[8];
        std::snprintf(number, sizeof number, "%02d", roll % 100);
        const std::string keys = std::string("9K") + std::to_string(roll / 100) +
                                 "<Enter>PT7<Enter>12<Enter>3<Enter>0.0014<Enter>44<Enter>45<Enter>2400<Enter>" +
                                 number + "<Enter>Smith<Enter>s7";
        const std::string command = std::string(QVN_STATION_BINARY) +
                                    " --display=headless --clock=virtual --bus=sim --keys='" + keys +
                                    "' >/dev/null 2>&1";
        std::filesystem::current_path(station);
        if (std::system(command.c_str()) != 0) throw std::runtime_error("the station process failed: " + command);
        const double thisProcessMs = lastStoreMs();
        processMs += thisProcessMs;
        state.SetIterationTime(thisProcessMs / 1000.0);

        // The same working files stored in process into an archive of its own, then their record in SQLite alone.
        for (const auto& files : {ArchivedFiles, ArchivedMasterFiles})
            for (const ArchivedFile& file : files)
                std::filesystem::copy_file(station / file.workingFile, inProcessStation / file.workingFile,
                                           std::filesystem::copy_options::overwrite_existing);
        std::filesystem::current_path(inProcessStation);
        const StoreAttempt attempt = storeWorkingTest(inProcess, judgeWorkingTest("."), TestBench{});
        inProcessMs += std::get<StoreOutcome>(attempt).storeMs;
        std::string image;
        const std::vector<StoredFile> files = lastRecordFiles(inProcess, image);
        bareMs += bare.store(image, files);
        ++roll;
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
    state.counters["process_store_ms"] = processMs / roll;
    state.counters["in_process_store_ms"] = inProcessMs / roll;
    state.counters["bare_transaction_ms"] = bareMs / roll;
    state.counters["process_over_bare"] = processMs / bareMs;
    state.counters["in_process_over_bare"] = inProcessMs / bareMs;
}
BENCHMARK(StoreAsAStationProcess)->Iterations(40)->Unit(benchmark::kMillisecond)->UseManualTime();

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
