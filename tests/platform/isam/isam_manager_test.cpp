#include "platform/isam/isam_manager.h"

#include "platform/isam/postgres_backend.h"
#include "platform/isam/sqlite_backend.h"
#include "support/postgres_test_cluster.h"
#include "support/scratch_directory.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace qvn {
namespace {

constexpr int RecordLength = 10;
// Key of three characters at offset 2; the first two bytes tell records apart.
const KeyDescription DuplicateKey{2, 3, true};
const KeyDescription UniqueKey{2, 3, false};
constexpr const char* FileName = "testfile";
constexpr const char* LogName = "test.log";
constexpr int TransactionalOutput = ISOUTPUT + ISTRANS + ISMANULOCK;
constexpr int InOut = ISINOUT + ISMANULOCK;

// Every backend the manager can run on passes the same cases.
struct BackendCase {
    std::string name;
    std::function<std::unique_ptr<IsamBackend>(const std::filesystem::path&)> make;
    // Makes the file of the test's directory one that is not ours.
    std::function<void(const std::filesystem::path&)> spoil;
    bool needsPostgres = false;
};

void PrintTo(const BackendCase& c, std::ostream* os) { *os << c.name; }

std::string record(const std::string& tag, const std::string& key) {
    std::string r = tag + key;
    r.resize(RecordLength, '.');
    return r;
}

class IsamManagerTest : public ::testing::TestWithParam<BackendCase> {
protected:
    void SetUp() override {
        if (GetParam().needsPostgres) QVN_SKIP_WITHOUT_POSTGRES();
        manager = makeManager();
    }

    std::unique_ptr<IsamManager> makeManager() {
        return std::make_unique<IsamManager>(GetParam().make(dir.path()));
    }

    int build(const KeyDescription& key) {
        int handle = manager->isbuild(FileName, RecordLength, key, InOut);
        EXPECT_GE(handle, 0) << manager->iserrno();
        return handle;
    }

    void write(int handle, const std::string& image, IsamManager* m = nullptr) {
        m = m ? m : manager.get();
        ASSERT_EQ(m->iswrite(handle, image), 0) << m->iserrno();
    }

    // Every record of the file in key order, read by a manager of its own.
    std::vector<std::string> allRecords() {
        auto reader = makeManager();
        int handle = reader->isopen(FileName, ISINPUT);
        EXPECT_GE(handle, 0);
        std::vector<std::string> out;
        std::string buffer(RecordLength, '\0');
        for (int mode = ISFIRST; reader->isread(handle, buffer, mode) == 0; mode = ISNEXT) out.push_back(buffer);
        EXPECT_EQ(reader->iserrno(), EENDFILE);
        return out;
    }

    void createLog(const std::string& content = "") { test::writeFile(dir.path() / LogName, content); }

    test::ScopedStationDirectory dir;
    std::unique_ptr<IsamManager> manager;
};

TEST_P(IsamManagerTest, ReadsInKeyOrderWithDuplicatesInTheOrderWritten) {
    int h = build(DuplicateKey);
    for (auto image : {record("1-", "ccc"), record("2-", "aaa"), record("3-", "bbb"), record("4-", "aaa")})
        write(h, image);
    EXPECT_EQ(allRecords(), (std::vector<std::string>{record("2-", "aaa"), record("4-", "aaa"), record("3-", "bbb"),
                                                      record("1-", "ccc")}));
}

TEST_P(IsamManagerTest, KeysOrderByTheirBytesWithCodePage437CharactersLast) {
    int h = build(DuplicateKey);
    const std::string cedilla = std::string("\x80") + "aa"; // C-cedilla in code page 437
    for (auto image : {record("1-", cedilla), record("2-", "aaa"), record("3-", "ZZZ")}) write(h, image);
    EXPECT_EQ(allRecords(),
              (std::vector<std::string>{record("3-", "ZZZ"), record("2-", "aaa"), record("1-", cedilla)}));
}

TEST_P(IsamManagerTest, EndOfFileIsErrno110AndAnEmptyFileEndsAtOnce) {
    int h = build(DuplicateKey);
    std::string buffer(RecordLength, '\0');
    EXPECT_LT(manager->isread(h, buffer, ISFIRST), 0);
    EXPECT_EQ(manager->iserrno(), EENDFILE);
    write(h, record("1-", "aaa"));
    EXPECT_EQ(manager->isread(h, buffer, ISFIRST), 0);
    EXPECT_LT(manager->isread(h, buffer, ISNEXT), 0);
    EXPECT_EQ(manager->iserrno(), EENDFILE);
    EXPECT_EQ(buffer, record("1-", "aaa")) << "a failed read leaves the buffer alone";
}

TEST_P(IsamManagerTest, UniqueKeyRefusesASecondRecordWithTheSameKey) {
    int h = build(UniqueKey);
    write(h, record("1-", "aaa"));
    EXPECT_NE(manager->iswrite(h, record("2-", "aaa")), 0);
    EXPECT_EQ(manager->iserrno(), IsamDuplicateKey);
    EXPECT_EQ(allRecords(), (std::vector<std::string>{record("1-", "aaa")}));
}

TEST_P(IsamManagerTest, EqualFindsTheFirstRecordWithTheKeyAndNextGoesOnFromThere) {
    int h = build(DuplicateKey);
    for (auto image : {record("1-", "bbb"), record("2-", "aaa"), record("3-", "bbb"), record("4-", "ccc")})
        write(h, image);
    std::string buffer = record("xx", "bbb");
    ASSERT_EQ(manager->isread(h, buffer, ISEQUAL), 0);
    EXPECT_EQ(buffer, record("1-", "bbb"));
    ASSERT_EQ(manager->isread(h, buffer, ISNEXT), 0);
    EXPECT_EQ(buffer, record("3-", "bbb"));
    ASSERT_EQ(manager->isread(h, buffer, ISNEXT), 0);
    EXPECT_EQ(buffer, record("4-", "ccc"));

    buffer = record("xx", "abc");
    EXPECT_LT(manager->isread(h, buffer, ISEQUAL), 0);
    EXPECT_EQ(manager->iserrno(), IsamNoRecord);
}

TEST_P(IsamManagerTest, DeleteCurrentRemovesTheRecordReadLastOnly) {
    int h = build(DuplicateKey);
    for (auto image : {record("1-", "aaa"), record("2-", "aaa"), record("3-", "bbb")}) write(h, image);
    std::string buffer(RecordLength, '\0');
    EXPECT_LT(manager->isdelcurr(h), 0);
    EXPECT_EQ(manager->iserrno(), IsamNoCurrent);
    ASSERT_EQ(manager->isread(h, buffer, ISFIRST), 0);
    ASSERT_EQ(manager->isread(h, buffer, ISNEXT), 0);
    ASSERT_EQ(manager->isdelcurr(h), 0);
    ASSERT_EQ(manager->isread(h, buffer, ISNEXT), 0);
    EXPECT_EQ(buffer, record("3-", "bbb")) << "the position stays after a delete";
    EXPECT_EQ(allRecords(), (std::vector<std::string>{record("1-", "aaa"), record("3-", "bbb")}));
}

TEST_P(IsamManagerTest, OpenWithTheTransactionBitIsRefusedWithoutALog) {
    build(DuplicateKey);
    manager->iscleanup();
    EXPECT_LT(manager->isopen(FileName, TransactionalOutput), 0);
    EXPECT_EQ(manager->iserrno(), IsamNoLog);
    EXPECT_LT(manager->isbegin(), 0);

    createLog();
    ASSERT_EQ(manager->islogopen(LogName), 0);
    EXPECT_GE(manager->isopen(FileName, TransactionalOutput), 0);
    manager->islogclose();
    EXPECT_LT(manager->isopen(FileName, TransactionalOutput), 0) << "no transaction after the log is closed";
    EXPECT_EQ(manager->iserrno(), IsamNoLog);
}

TEST_P(IsamManagerTest, LogOpenFailsForAMissingLog) {
    EXPECT_LT(manager->islogopen(LogName), 0);
    EXPECT_EQ(manager->iserrno(), ENOENT);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / LogName)) << "the manager never creates its log";
}

TEST_P(IsamManagerTest, TransactionSurvivesCloseUntilCommit) {
    build(DuplicateKey);
    manager->iscleanup();
    createLog();
    ASSERT_EQ(manager->islogopen(LogName), 0);
    ASSERT_EQ(manager->isbegin(), 0);
    int h = manager->isopen(FileName, TransactionalOutput);
    write(h, record("1-", "aaa"));
    ASSERT_EQ(manager->isclose(h), 0);
    EXPECT_TRUE(allRecords().empty()) << "nothing is seen before the commit";
    ASSERT_EQ(manager->iscommit(), 0);
    EXPECT_EQ(allRecords(), (std::vector<std::string>{record("1-", "aaa")}));
}

TEST_P(IsamManagerTest, RollbackAfterCloseUndoesTheWriteAndItsFiles) {
    build(DuplicateKey);
    manager->iscleanup();
    createLog();
    ASSERT_EQ(manager->islogopen(LogName), 0);
    ASSERT_EQ(manager->isbegin(), 0);
    int h = manager->isopen(FileName, TransactionalOutput);
    ASSERT_EQ(manager->iswrite(h, record("1-", "aaa"), {{1, "one"}}), 0);
    manager->isclose(h);
    ASSERT_EQ(manager->isrollback(), 0);
    EXPECT_TRUE(allRecords().empty());
    // A later transaction starts clean.
    ASSERT_EQ(manager->isbegin(), 0);
    h = manager->isopen(FileName, TransactionalOutput);
    write(h, record("2-", "bbb"));
    manager->isclose(h);
    ASSERT_EQ(manager->iscommit(), 0);
    EXPECT_EQ(allRecords(), (std::vector<std::string>{record("2-", "bbb")}));
}

TEST_P(IsamManagerTest, ATransactionNotCommittedIsLostWithTheManager) {
    build(DuplicateKey);
    manager->iscleanup();
    createLog();
    manager->islogopen(LogName);
    manager->isbegin();
    write(manager->isopen(FileName, TransactionalOutput), record("1-", "aaa"));
    manager.reset();
    EXPECT_TRUE(allRecords().empty());
}

TEST_P(IsamManagerTest, JournalGetsEveryTransactionStepAppendedWithTheRecordImage) {
    build(DuplicateKey);
    manager->iscleanup();
    createLog("earlier line\n");
    ASSERT_EQ(manager->islogopen(LogName), 0);
    manager->isbegin();
    int h = manager->isopen(FileName, TransactionalOutput);
    write(h, record("1-", "aaa"));
    manager->isclose(h);
    manager->iscommit();
    manager->isbegin();
    h = manager->isopen(FileName, TransactionalOutput + ISINOUT - ISOUTPUT);
    std::string buffer(RecordLength, '\0');
    ASSERT_EQ(manager->isread(h, buffer, ISFIRST), 0);
    ASSERT_EQ(manager->isdelcurr(h), 0);
    manager->isrollback();

    std::string log = test::readFile(dir.path() / LogName);
    EXPECT_EQ(log.rfind("earlier line\n", 0), 0u) << "the log is appended to, never truncated";
    std::vector<std::string> steps;
    for (size_t at = log.find('\n') + 1; at < log.size();) {
        size_t end = log.find('\n', at);
        std::string line = log.substr(at, end - at);
        // Lines read: time, process, step, then the step's own fields.
        size_t step = line.find(' ', line.find(' ') + 1) + 1;
        steps.push_back(line.substr(step));
        at = end + 1;
    }
    const std::string imageHex = "312d6161612e2e2e2e2e"; // "1-aaa....."
    EXPECT_EQ(steps, (std::vector<std::string>{"BEGIN", "WRITE testfile 1 " + imageHex, "COMMIT", "BEGIN",
                                               "DELETE testfile 1 " + imageHex, "ROLLBACK"}));
    EXPECT_EQ(allRecords(), (std::vector<std::string>{record("1-", "aaa")}));
}

TEST_P(IsamManagerTest, StoredFilesTravelWithTheirRecordAndGoWithItsDelete) {
    int h = build(DuplicateKey);
    const std::vector<StoredFile> files{{1, "first\n"}, {14, std::string("bin\0ary", 7)}};
    ASSERT_EQ(manager->iswrite(h, record("1-", "aaa"), files), 0);
    ASSERT_EQ(manager->iswrite(h, record("2-", "aaa")), 0);
    std::string buffer(RecordLength, '\0');
    std::vector<StoredFile> read;
    ASSERT_EQ(manager->isread(h, buffer, ISFIRST), 0);
    ASSERT_EQ(manager->isreadfiles(h, read), 0);
    EXPECT_EQ(read, files);
    ASSERT_EQ(manager->isread(h, buffer, ISNEXT), 0);
    ASSERT_EQ(manager->isreadfiles(h, read), 0);
    EXPECT_TRUE(read.empty());

    ASSERT_EQ(manager->isread(h, buffer, ISFIRST), 0);
    const int64_t deleted = manager->isrecnum();
    ASSERT_EQ(manager->isdelcurr(h), 0);
    auto other = makeManager();
    int oh = other->isopen(FileName, ISINPUT);
    ASSERT_EQ(other->isread(oh, buffer, ISFIRST), 0);
    EXPECT_NE(other->isrecnum(), deleted);
}

TEST_P(IsamManagerTest, HandlesAndModesAreChecked) {
    int h = build(DuplicateKey);
    std::string buffer(RecordLength, '\0');
    int out = manager->isopen(FileName, ISOUTPUT);
    EXPECT_LT(manager->isread(out, buffer, ISFIRST), 0);
    EXPECT_EQ(manager->iserrno(), IsamWrongAccess);
    int in = manager->isopen(FileName, ISINPUT);
    EXPECT_NE(manager->iswrite(in, record("1-", "aaa")), 0);
    EXPECT_EQ(manager->iserrno(), IsamWrongAccess);
    EXPECT_NE(manager->iswrite(h, std::string(RecordLength - 1, 'x')), 0) << "a short record is refused";
    EXPECT_EQ(manager->iserrno(), IsamBadArgument);

    manager->iscleanup();
    EXPECT_LT(manager->isread(h, buffer, ISFIRST), 0);
    EXPECT_EQ(manager->iserrno(), IsamNotOpen);
    EXPECT_LT(manager->isclose(in), 0);
}

TEST_P(IsamManagerTest, OpenTellsAMissingFileFromOneThatIsNotOurs) {
    EXPECT_LT(manager->isopen(FileName, InOut), 0);
    EXPECT_EQ(manager->iserrno(), ENOENT);
    build(DuplicateKey);
    EXPECT_LT(manager->isbuild(FileName, RecordLength, DuplicateKey, InOut), 0);
    EXPECT_EQ(manager->iserrno(), IsamFileExists);
    GetParam().spoil(dir.path());
    auto other = makeManager();
    EXPECT_LT(other->isopen(FileName, InOut), 0);
    EXPECT_EQ(other->iserrno(), IsamBadFile);
}

TEST_P(IsamManagerTest, BuildRefusesAKeyOutsideTheRecord) {
    EXPECT_LT(manager->isbuild(FileName, RecordLength, {8, 3, true}, InOut), 0);
    EXPECT_EQ(manager->iserrno(), IsamBadArgument);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / FileName));
}

INSTANTIATE_TEST_SUITE_P(
    Backends, IsamManagerTest,
    ::testing::Values(
        BackendCase{"sqlite", [](const std::filesystem::path& dir) { return std::make_unique<SqliteBackend>(dir, "test"); },
                    [](const std::filesystem::path& dir) { test::writeFile(dir / FileName, "not an indexed file"); }},
        BackendCase{"postgresql",
                    [](const std::filesystem::path& dir) {
                        return std::make_unique<PostgresBackend>(test::testDatabaseFor(dir), "test");
                    },
                    [](const std::filesystem::path& dir) {
                        // A schema written by a later station.
                        test::execute(test::testDatabaseFor(dir),
                                      "INSERT INTO isam_schema_version(version) VALUES (99)");
                    },
                    true}), test::CaseName{});

} // namespace
} // namespace qvn
