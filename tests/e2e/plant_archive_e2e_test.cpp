// The plant archive on a throwaway PostgreSQL cluster: init makes the schema,
// two station processes store at once into one database and each restores
// the other's tests, and a station that loses the database keeps its test.
#include "archive/archive_store_screen.h"
#include "e2e/station_process.h"
#include "e2e/station_run.h"
#include "storage/archive_fixture.h"
#include "storage/archive_spool.h"
#include "storage/archive_verdict.h"
#include "storage/archived_files.h"
#include "support/postgres_test_cluster.h"
#include "support/test_station.h"
#include "verdict/working_verdict.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/wait.h>
#include <thread>
#include <libpq-fe.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>

namespace qvn {
namespace {

namespace fs = std::filesystem;
using test::rollHeader;

constexpr int StoresPerStation = 200;

// Key 9, the ten fields (oxide batch "OX1", roll number "R7"), 's'; after the restart key 7 ends the program.
const std::string WholeTestKeys =
    "9OX1<Enter>PT<Enter><Enter><Enter><Enter><Enter><Enter><Enter>R7<Enter>Eve<Enter>s7";

// The password of the throwaway cluster, from the file libpq reads it from.
std::string clusterPassword() {
    const std::string line = test::readFile(std::getenv("PGPASSFILE"));
    return line.substr(line.rfind(':') + 1, line.find('\n') - line.rfind(':') - 1);
}

// Everything a station wrote in its directory, for looking for what must not be there.
std::string everythingWritten(const fs::path& dir) {
    std::string all;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) all += test::readFile(entry.path());
    return all;
}

std::string batchOf(char station, int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%c%03d", station, n);
    return text;
}

std::map<std::string, std::string> expectedFiles(const HeaderFile& header, const std::string& tag) {
    std::map<std::string, std::string> out;
    for (const ArchivedFile& archived : ArchivedFiles)
        out[archived.workingFile] = test::finishedTestContent(archived.workingFile, tag);
    out[files::RollHeader] = formatHeaderText(header);
    return out;
}

std::map<std::string, std::string> workingFiles(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const ArchivedFile& archived : ArchivedFiles)
        out[archived.workingFile] = test::readFile(dir / archived.workingFile);
    return out;
}

std::unique_ptr<Station> plantStation(const std::string& url, const std::string& name) {
    test::TestStationSetup setup;
    setup.settings.archive = url;
    setup.stationName = name;
    return test::makeTestStation(std::move(setup));
}

class PlantArchive : public ::testing::Test {
protected:
    void SetUp() override {
        QVN_SKIP_WITHOUT_POSTGRES();
        url = test::testDatabaseFor(dir.path());
        ASSERT_FALSE(url.empty());
    }

    fs::path stationDirectory(const std::string& name) {
        fs::path d = dir.path() / name;
        fs::create_directories(d);
        auto run = test::runStation(d, {"--trace=trace.jsonl", "init", "--archive=" + url});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return d;
    }

    std::string count(const std::string& where = "true") {
        return test::queryValue(url, "SELECT count(*) FROM isam_records WHERE " + where);
    }

    test::ScopedStationDirectory dir;
    std::string url;
};

TEST_F(PlantArchive, InitMakesTheSchemaOnceAndRefusesAPasswordInTheUrl) {
    auto first = test::runStation(dir.path(), {"--trace=trace.jsonl", "init", "--archive=" + url});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.out.find("created oxfile"), std::string::npos) << first.out;
    fs::create_directories("second");
    auto second = test::runStation(dir.path() / "second", {"--trace=trace.jsonl", "init", "--archive=" + url});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out.find("created oxfile"), std::string::npos) << "the archive is there already";
    EXPECT_EQ(test::queryValue(url, "SELECT string_agg(version::text, ',') FROM isam_schema_version"), "1");
    EXPECT_EQ(test::queryValue(url, "SELECT count(*) FROM isam_files"), "1");
    EXPECT_FALSE(fs::exists("oxfile")) << "no local archive file beside the plant's";

    const std::string withPassword = "postgresql://qvn:hunter2@127.0.0.1:1/db";
    auto refused = test::runStation(dir.path(), {"--trace=trace.jsonl", "init", "--archive=" + withPassword});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("~/.pgpass"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.err.find("hunter2"), std::string::npos) << refused.err;
    auto fromEnvironment = test::runStation(dir.path(), {"--keys=7"}, {"QVN_ARCHIVE=" + withPassword});
    EXPECT_EQ(fromEnvironment.exitCode, 2);
    EXPECT_EQ(fromEnvironment.err.find("hunter2"), std::string::npos) << fromEnvironment.err;
}

TEST_F(PlantArchive, TwoStationsStoreAtOnceAndEachRestoresTheOthersTestsByteForByte) {
    const std::map<char, fs::path> stations{{'A', stationDirectory("line-A")}, {'B', stationDirectory("line-B")}};
    std::vector<pid_t> children;
    for (const auto& [letter, path] : stations) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Its own process and directory, as a station of its own.
            int failures = 0;
            if (::chdir(path.c_str()) != 0) ::_exit(2);
            auto station = plantStation(url, std::string("line-") + letter);
            for (int n = 0; n < StoresPerStation; ++n) {
                test::writeFinishedTest(rollHeader(batchOf(letter, n), "45", "07"), batchOf(letter, n));
                station->console().pushScreen();
                storeTest(*station, judgeWorkingTest("."), TestBench{});
                failures += fs::exists(SpoolFolderName) ? 1 : 0;
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a store was kept back";
    }
    EXPECT_EQ(count(), std::to_string(2 * StoresPerStation));
    EXPECT_EQ(test::queryValue(url, "SELECT count(DISTINCT image) FROM isam_records"),
              std::to_string(2 * StoresPerStation))
        << "no record twice";
    EXPECT_EQ(count("station = 'line-A'"), std::to_string(StoresPerStation));
    EXPECT_EQ(count("station = 'line-B'"), std::to_string(StoresPerStation));
    EXPECT_EQ(test::queryValue(url, "SELECT count(*) FROM isam_record_files"),
              std::to_string(2 * StoresPerStation * StoredFilesPerTest));

    // A lists its own 200 first (key order), so B's first test is 200 rows down.
    std::string down;
    for (int i = 0; i < StoresPerStation; ++i) down += "<Down>";
    struct Review {
        char reviewer;
        std::string keys;
        std::string batch;
        std::string storedBy;
    };
    for (const Review& r : {Review{'A', "5" + down + "<Enter>yx7", batchOf('B', 0), "line-B"},
                            Review{'B', "5<Down><Down><Enter>yx7", batchOf('A', 2), "line-A"}}) {
        const fs::path& at = stations.at(r.reviewer);
        auto run = test::runStation(at, {"--display=headless", "--clock=virtual", "--archive=" + url,
                                         "--dump=dumps", "--keys=" + r.keys});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        auto expected = expectedFiles(rollHeader(r.batch, "45", "07"), r.batch);
        EXPECT_EQ(workingFiles(at), expected) << r.reviewer << " restores " << r.batch;
        bool promptSeen = false;
        for (const auto& entry : fs::directory_iterator(at / "dumps")) {
            if (entry.path().extension() != ".txt") continue;
            const std::string screen = test::readFile(entry.path());
            if (screen.find("Is This The Role You Wish To Review") == std::string::npos) continue;
            promptSeen = true;
            EXPECT_NE(screen.find(r.batch), std::string::npos) << screen;
            EXPECT_NE(screen.find("Stored by station: " + r.storedBy), std::string::npos) << screen;
        }
        EXPECT_TRUE(promptSeen);
    }
}

TEST_F(PlantArchive, ADatabaseStoppedDuringTheStoresKeepsTheTestUntilItIsBack) {
    const fs::path at = stationDirectory("line-C");
    std::filesystem::current_path(at);
    auto station = plantStation(url, "line-C");
    test::storeFinishedTest(*station, rollHeader("C001", "45", "07"), "before");
    ASSERT_EQ(count(), "1");

    auto& cluster = test::PostgresTestCluster::shared();
    ASSERT_TRUE(cluster.stop());
    testing::internal::CaptureStdout();
    test::storeFinishedTest(*station, rollHeader("C002", "45", "07"), "during");
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(cluster.start());
    EXPECT_NE(printed.find("cannot be reached"), std::string::npos) << printed;
    EXPECT_NE(printed.find("the test is kept in archive-spool/"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Finished cleanup"), std::string::npos) << "a kept test is no failed store";
    ASSERT_EQ(spooledTests().size(), 1u);
    EXPECT_EQ(count(), "1");

    // The station starts again with the database back: the kept test goes first thing.
    station.reset();
    auto run = test::runStation(at, {"--display=headless", "--clock=virtual", "--archive=" + url,
                                     "--station-name=line-C", "--keys=7"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("1 tests kept on this station were sent to the archive " + url), std::string::npos)
        << run.out;
    EXPECT_EQ(count(), "2");
    EXPECT_EQ(count("station = 'line-C' AND substring(image from 13 for 4) = 'C002'::bytea"), "1");
    EXPECT_TRUE(spooledTests().empty());
}

TEST_F(PlantArchive, TheWholeTestStoresIntoTheDatabaseOrWaitsOnTheStationWhileItIsDown) {
    const fs::path at = stationDirectory("line-D");
    const std::vector<std::string> args{"--display=headless", "--clock=virtual", "--start-time=2026-03-02T09:15:00",
                                        "--archive=" + url, "--station-name=line-D", "--keys=" + WholeTestKeys};
    auto stored = test::runStation(at, args);
    ASSERT_EQ(stored.exitCode, 0) << stored.err;
    EXPECT_EQ(count("station = 'line-D' AND substring(image from 13 for 4) = 'OX1 '::bytea"), "1");
    EXPECT_EQ(test::queryValue(url, "SELECT count(*) FROM isam_record_files"), std::to_string(StoredFilesPerTest));

    // Down once the test is under way (the check before it found the database up): the test waits on the station.
    auto& cluster = test::PostgresTestCluster::shared();
    std::vector<std::string> during = args;
    during[1] = "--clock=scaled:200";
    during.push_back("--trace=trace.jsonl");
    fs::remove(at / "trace.jsonl");
    const pid_t pid = test::startStationProcess(at, during, "kept");
    bool stopped = false;
    int status = -1;
    while (!stopped && ::waitpid(pid, &status, WNOHANG) == 0) {
        if (test::readFile(at / "trace.jsonl").find("FRCP40HzLLW1O3SB") != std::string::npos) stopped = cluster.stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (stopped) ::waitpid(pid, &status, 0);
    ASSERT_TRUE(cluster.start());
    ASSERT_TRUE(stopped) << "the test ended before its measurements began";
    test::StationRun kept;
    kept.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    kept.out = test::readFile(at / "kept-out.txt");
    kept.err = test::readFile(at / "kept-err.txt");
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_NE(kept.out.find("the test is kept in archive-spool/"), std::string::npos) << kept.out;
    EXPECT_NE(kept.out.find("1 tests kept on this station wait for the archive"), std::string::npos)
        << "the restarted station tells again: " << kept.out;
    EXPECT_EQ(count(), "1");

    auto back = test::runStation(
        at, {"--display=headless", "--clock=virtual", "--archive=" + url, "--station-name=line-D", "--keys=7"});
    ASSERT_EQ(back.exitCode, 0) << back.err;
    EXPECT_NE(back.out.find("1 tests kept on this station were sent"), std::string::npos) << back.out;
    EXPECT_EQ(count("station = 'line-D'"), "2");
    EXPECT_TRUE(fs::is_empty(at / SpoolFolderName));
    EXPECT_EQ(everythingWritten(at).find(clusterPassword()), std::string::npos)
        << "no password in the trace, the log, the dumps or the messages";
}

// A session of its own that takes a table's strongest lock and keeps it until it ends.
class HeldTableLock {
public:
    HeldTableLock(const std::string& url, const std::string& table) : conn_(PQconnectdb(url.c_str())) {
        for (const std::string& sql : {std::string("BEGIN"), "LOCK TABLE " + table + " IN ACCESS EXCLUSIVE MODE"})
            PQclear(PQexec(conn_, sql.c_str()));
    }
    ~HeldTableLock() { PQfinish(conn_); }
    HeldTableLock(const HeldTableLock&) = delete;
    HeldTableLock& operator=(const HeldTableLock&) = delete;
    // Still in the transaction that holds the lock.
    bool holding() const { return PQtransactionStatus(conn_) == PQTRANS_INTRANS; }

private:
    PGconn* conn_;
};

TEST_F(PlantArchive, AStoreBlockedByAHeldLockIsKeptOnTheStationOnceTheTimeoutIsOver) {
    const fs::path at = stationDirectory("line-L");
    const std::vector<std::string> args{"--display=headless", "--clock=virtual", "--archive=" + url,
                                        "--station-name=line-L", "--db-timeout=1", "--keys=" + WholeTestKeys};
    auto lock = std::make_unique<HeldTableLock>(url, "isam_records");
    ASSERT_TRUE(lock->holding());
    auto blocked = test::runStation(at, args);
    EXPECT_TRUE(lock->holding()) << "the store gave up while the lock was still held";
    ASSERT_EQ(blocked.exitCode, 0) << blocked.err;
    EXPECT_NE(blocked.out.find("the test is kept in archive-spool/"), std::string::npos) << blocked.out;
    EXPECT_NE(blocked.out.find("timeout"), std::string::npos) << "the reason is the database's: " << blocked.out;
    lock.reset();
    EXPECT_EQ(count(), "0");

    auto back = test::runStation(at, {"--display=headless", "--clock=virtual", "--archive=" + url,
                                      "--station-name=line-L", "--keys=7"});
    ASSERT_EQ(back.exitCode, 0) << back.err;
    EXPECT_EQ(count("station = 'line-L'"), "1") << "the kept test went in once the lock was gone";
    EXPECT_TRUE(fs::is_empty(at / SpoolFolderName));
}

} // namespace
} // namespace qvn
