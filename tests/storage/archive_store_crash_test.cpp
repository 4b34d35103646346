// A store killed at any moment leaves a sound archive: the database passes its
// integrity check, every record has all its files and they belong to it, and
// no working file or archive copy is torn.
#include "storage/archive_store.h"

#include "storage/archive_file.h"
#include "storage/archive_fixture.h"
#include "storage/archive_verdict.h"
#include "storage/archived_files.h"
#include "platform/isam/sqlite_backend.h"
#include "results/working_file_io.h"
#include "support/test_station.h"
#include "verdict/working_verdict.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace qvn {
namespace {

constexpr int Kills = 200;
// A loaded disk makes every store slow: it gets fewer kills, at least this
// many, never a time-out.
constexpr int FewestKills = 30;
constexpr auto KillingTime = std::chrono::seconds(150);
constexpr const char* BaseName = "K124507";

// Stores test after test until killed; each test's files carry its tag, and
// so does its record (as the operator).
[[noreturn]] void storeForever(int run) {
    IsamManager isam(std::make_unique<SqliteBackend>(std::filesystem::current_path(), "station"));
    for (int k = 0;; ++k) {
        const std::string tag = std::to_string(run) + "-" + std::to_string(k);
        for (const ArchivedFile& archived : ArchivedFiles)
            if (archived.workingFile != std::string(files::RollHeader))
                writeWorkingFile(archived.workingFile, test::finishedTestContent(archived.workingFile, tag));
        writeWorkingFile(files::RollHeader, formatHeaderText(test::rollHeader("K12", "45", "07", tag)));
        storeWorkingTest(isam, judgeWorkingTest("."), TestBench{});
    }
}

std::string integrityCheck() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(ArchiveFileName, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return "cannot open";
    std::string result;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "";
            return 0;
        },
        &result, nullptr);
    sqlite3_close(db);
    return result;
}

// The tag of a whole file written by storeForever, or empty for a torn one.
std::string tagOf(const char* workingFile, const std::string& content) {
    if (workingFile == std::string(files::RollHeader)) {
        auto header = parseHeaderText(content);
        return formatHeaderText(test::rollHeader("K12", "45", "07", header.operatorName)) == content
                   ? header.operatorName
                   : "";
    }
    const std::string prefix = std::string(workingFile) + " of ";
    const size_t end = content.find('\n');
    if (content.rfind(prefix, 0) != 0 || end == std::string::npos) return "";
    const std::string tag = content.substr(prefix.size(), end - prefix.size());
    return content == test::finishedTestContent(workingFile, tag) ? tag : "";
}

void expectWholeFiles(int kill) {
    for (const ArchivedFile& archived : ArchivedFiles) {
        for (const std::string& name : {std::string(archived.workingFile),
                                        std::string(BaseName) + "." + std::to_string(archived.number)}) {
            if (!std::filesystem::exists(name)) continue;
            EXPECT_NE(tagOf(archived.workingFile, test::readFile(name)), "") << name << " torn at kill " << kill << ": [" << test::readFile(name) << "]";
        }
    }
}

// How long the first store takes on this machine now, in microseconds: the
// kills must fall inside stores however loaded the machine is.
int firstStoreMicroseconds() {
    const auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) storeForever(-1);
    while (test::archivedRecords().empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(60))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ::kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
}

TEST(StoreCrashSafety, KilledStoresLeaveWholeRecordsWithAllTheirFiles) {
    test::ScopedStationDirectory dir;
    test::installArchive();
    // The master the tests are compared with is stored with each of them.
    for (const ArchivedFile& master : ArchivedMasterFiles) test::writeFile(master.workingFile, "master\n");
    std::mt19937 random(20240607);
    // From before the first store is through to a few stores in.
    std::uniform_int_distribution<int> moment(0, std::max(40000, 3 * firstStoreMicroseconds()));
    const size_t recordsBefore = test::archivedRecords().size();
    size_t records = recordsBefore;
    const auto start = std::chrono::steady_clock::now();
    for (int kill = 0; kill < Kills; ++kill) {
        if (kill >= FewestKills && std::chrono::steady_clock::now() - start > KillingTime) break;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) storeForever(kill);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        ASSERT_EQ(integrityCheck(), "ok") << "at kill " << kill;
        auto stored = test::archivedRecords();
        EXPECT_GE(stored.size(), records) << "a committed record was lost at kill " << kill;
        records = stored.size();
        for (const auto& r : stored) {
            const std::string tag = r.record.load(ArchiveField::Operator);
            ASSERT_EQ(r.files.size(), StoredFilesPerTest) << "record " << tag << " at kill " << kill;
            for (size_t i = 0; i < ArchivedFileCount; ++i)
                EXPECT_EQ(tagOf(ArchivedFiles[i].workingFile, r.files[i].content), tag) << "at kill " << kill;
        }
        expectWholeFiles(kill);
        if (HasFailure()) break;
    }
    // Kills that all came before the first commit would check nothing.
    EXPECT_GT(records, recordsBefore) << "no store was ever committed between the kills";
}

} // namespace
} // namespace qvn
