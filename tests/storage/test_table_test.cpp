// The test table on both backends: an archive of the previous version (records
// without rows) indexed on its first open and then found by the filters; a
// station of the previous version storing beside this one; a catch-up killed
// halfway going on where it stopped, every record indexed once.
#include "storage/test_table.h"

#include "platform/isam/postgres_backend.h"
#include "platform/isam/sqlite_backend.h"
#include "storage/archive_file.h"
#include "storage/archive_log.h"
#include "storage/archive_record.h"
#include "storage/archive_transaction.h"
#include "storage/archive_verdict.h"
#include "storage/test_table_catch_up.h"
#include "storage/test_table_query.h"
#include "support/postgres_test_cluster.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace qvn {
namespace {

// The suite's parameter: each case runs once on either backend.
enum class Backend { Sqlite, Postgres };

// What varies between the archived tests; headerOf and copyOf fill in the rest with fixed values.
struct Roll {
    std::string batch, product, coater, roll;
    Verdict verdict = Verdict::Pass;
    std::string noise = "-70.0"; // every band of the spectral noise; "" for no value file
};

// Twelve lines, in the same order as the fields array in copyOf. Change both together, or the
// header file and the record will disagree.
std::string headerOf(const Roll& r) {
    return "Ja02/80\n02:03\n" + r.batch + "\n" + r.product + "\n12\n3\n0.0014\n44\n" + r.coater + "\n2400\n" + r.roll +
           "\nSmith\n";
}

// Builds the record and its files by hand: the header as file 3, the noise values as file 10 and
// the verdict file last.
ArchiveCopy copyOf(const Roll& r) {
    ArchiveCopy copy;
    const std::string header = headerOf(r);
    const std::string fields[] = {"Ja02/80", "02:03", r.batch, r.product, "12", "3", "0.0014", "44", r.coater,
                                  "2400", r.roll, "Smith"};
    // The array index is cast to the field, so the array must follow the order of ArchiveField and
    // have an entry for each.
    for (int k = 0; k < ArchiveFieldCount; ++k) copy.record.store(static_cast<ArchiveField>(k), fields[k]);
    copy.files.push_back({3, header});
    // With an empty noise, file 10 is left out altogether, which gives a test without noise
    // figures.
    if (!r.noise.empty()) {
        std::string values;
        // All 31 bands get the same value, so the lowest of them is known: -60.0 for a rare roll.
        for (int k = 0; k < 31; ++k) values += r.noise + "\n";
        copy.files.push_back({10, values});
    }
    // Starts from a verdict in which nothing is judged, then sets the overall verdict and that of
    // the spectral noise, so the two agree.
    TestVerdict verdict = notJudged();
    verdict.verdict = r.verdict;
    verdict.measurements[static_cast<size_t>(TestKind::SpectralNoise)].verdict = r.verdict;
    copy.files.push_back(verdictFile(verdict));
    return copy;
}

class TestTable : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::Postgres) {
            QVN_SKIP_WITHOUT_POSTGRES();
            // Set for PostgreSQL alone; with SQLite url stays empty and open() does not use it.
            url = test::testDatabaseFor(dir.path());
            ASSERT_FALSE(url.empty());
        }
        // The backend that builds the archive is a temporary, gone at the end of the statement;
        // each case opens its own.
        ASSERT_EQ(open()->build(ArchiveFileName, {ArchiveRecordLength, ArchiveKey}), 0);
    }
    // Every call gives a new backend on the same archive, so a case can hold several at once as if
    // they were different stations.
    std::unique_ptr<IsamBackend> open(IsamAccess access = IsamAccess::ReadWrite) {
        if (GetParam() == Backend::Postgres) return std::make_unique<PostgresBackend>(url, "line-1", access);
        return std::make_unique<SqliteBackend>(dir.path(), "line-1", access);
    }
    // As a station of the previous version stores: the record and its files, no row.
    void storeAsBefore(IsamBackend& archive, const Roll& r) {
        ArchiveCopy copy = copyOf(r);
        const std::string image(copy.record.bytes().begin(), copy.record.bytes().end());
        int64_t recnum = 0;
        // Inserts through the backend directly, past addToArchive, which is why no row is written
        // to the test table. The key is the four bytes of the image from offset 12.
        ASSERT_EQ(archive.insert(ArchiveFileName, image.substr(12, 4), image, copy.files, recnum), 0);
    }
    // Collects record numbers in the order the query gives them, so the comparisons check the
    // order, newest first, as well as the matches. Returning true asks for the next row.
    std::vector<int64_t> found(IsamBackend& archive, const TestQuery& query) {
        std::vector<int64_t> records;
        EXPECT_EQ(forEachTestRow(archive, query, true, 0, [&](const TestRow& row) {
                      records.push_back(row.record);
                      return true;
                  }),
                  0);
        return records;
    }
    int64_t rows(IsamBackend& archive) {
        int64_t count = -1;
        EXPECT_EQ(archive.querySideTable(ArchiveFileName, testTable(), "SELECT count(*), count(DISTINCT recnum) FROM {table}",
                                         {},
                                         [&](const std::vector<TableValue>& row) {
                                             // Numbers come back from the query as doubles. Equal
                                             // plain and distinct counts mean that no record has
                                             // two rows.
                                             count = static_cast<int64_t>(std::get<double>(row[0]));
                                             EXPECT_EQ(std::get<double>(row[0]), std::get<double>(row[1]));
                                             return false;
                                         }),
                  0);
        return count;
    }

    test::ScopedStationDirectory dir;
    std::string url;
};

// Test k of an old archive: every 400th a failing PX roll of batch K99, the rest passing PT7 rolls of K12.
Roll oldRoll(int k) {
    // For k = 400, 800 and 1200 the rolls are "91", "92" and "93", so record 800 is K99 + 45 + 92
    // = K994592.
    const bool rare = k % 400 == 0;
    return {rare ? "K99" : "K12", rare ? "PX" : "PT7", "45", rare ? "9" + std::to_string(k / 400) : "07",
            rare ? Verdict::Fail : Verdict::Pass, rare ? "-60.0" : "-70.0"};
}

TEST_P(TestTable, AnArchiveOfThePreviousVersionIsIndexedOnItsFirstOpenAndFoundByEveryFilter) {
    {
        auto archive = open();
        // One transaction around all the inserts spares a commit for each of the 1300 records.
        ASSERT_EQ(archive->begin(), 0);
        for (int k = 1; k <= 1300; ++k) storeAsBefore(*archive, oldRoll(k));
        ASSERT_EQ(archive->commit(), 0);
    }
    // Opened before the table exists and kept to the end, so it also shows that a reader already
    // open sees the rows another backend adds.
    auto reader = open(IsamAccess::ReadOnly);
    int error = 0;
    // A missing table counts as tests missing, with ENOENT to tell it from a table that is merely
    // behind.
    EXPECT_TRUE(testsMissing(*reader, error)) << "no table yet";
    EXPECT_EQ(error, ENOENT);
    std::vector<std::pair<int64_t, int64_t>> progress;
    const CatchUp caughtUp = indexMissingTests(*open(), [&](int64_t done, int64_t of) { progress.emplace_back(done, of); });
    EXPECT_EQ(caughtUp.error, 0);
    EXPECT_TRUE(caughtUp.complete);
    EXPECT_EQ(caughtUp.indexed, 1300);
    EXPECT_EQ(progress.front(), std::make_pair(int64_t{0}, int64_t{1300}));
    EXPECT_EQ(progress.back(), std::make_pair(int64_t{1300}, int64_t{1300}));
    // The calls come at 0, 500, 1000 and 1300: one before the work starts and one after each
    // batch, the last batch holding 300.
    EXPECT_EQ(progress.size(), 4u) << "told after each batch of 500";
    EXPECT_FALSE(testsMissing(*reader, error));

    struct Case {
        TestQuery query;
        std::vector<int64_t> records;
    };
    TestQuery px;
    // Lower case and a trailing blank, to check that the filter still matches the stored "PX".
    px.product = "px ";
    px.verdict = "fail";
    TestQuery prefix;
    // The prefix runs across fields: batch K99 and coater 45 together, which matches all three
    // rare rolls.
    prefix.rollPrefix = "K9945";
    TestQuery whole;
    whole.rollPrefix = "K994592";
    TestQuery below = px;
    // The bound itself is left out: of 1200, 800 and 400 only the last two remain.
    below.beforeRecord = 1200;
    TestQuery passing;
    // Every K99 roll fails, so this pair of filters must find nothing; filters are combined, not
    // taken one or the other.
    passing.verdict = "PASS";
    passing.batch = "K99";
    for (const Case& c : std::vector<Case>{{px, {1200, 800, 400}}, {prefix, {1200, 800, 400}}, {whole, {800}}, {below, {800, 400}}, {passing, {}}})
        EXPECT_EQ(found(*reader, c.query), c.records);

    std::vector<DayVerdicts> days;
    ASSERT_EQ(verdictsByDay(*reader, {}, days), 0);
    // All the records carry the same date, so they fall into one day: 1300 / 400 gives 3 failing,
    // and 1300 - 3 = 1297 pass.
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].pass, 1297);
    EXPECT_EQ(days[0].fail, 3);
    EXPECT_EQ(days[0].other, 0);

    std::vector<FigurePoint> series;
    TestQuery product;
    product.product = "PX";
    // Three PX records exist but two points are asked for, so the newest two, 1200 and 800, come
    // back, newest first.
    ASSERT_EQ(figureSeries(*reader, product, "sn_lowest", 2, series), 0);
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].record, 1200);
    EXPECT_DOUBLE_EQ(series[0].value, -60.0);
    EXPECT_EQ(series[1].roll, "K994592");
    // An unknown figure name is refused with an error, as is a column that exists but holds no
    // number.
    EXPECT_EQ(figureSeries(*reader, product, "no_such_figure", 2, series), IsamBadArgument);
    EXPECT_EQ(figureSeries(*reader, product, "verdict", 2, series), IsamBadArgument) << "a figure is a number";
}

TEST_P(TestTable, AStationOfThePreviousVersionStoresIntoTheUpgradedArchiveAndTheNextFilterFindsIt) {
    auto archive = open();
    storeAsBefore(*archive, {"K12", "PT7", "45", "07"});
    // Creates the table and its first row, so that the store below meets an archive already
    // upgraded.
    ASSERT_EQ(indexMissingTests(*archive).indexed, 1);
    // This version's store: the row comes in the record's own transaction.
    IsamManager isam(open());
    ASSERT_FALSE(openArchiveLog(isam));
    ArchiveCopy copy = copyOf({"K13", "PT9", "46", "08", Verdict::Fail, ""});
    ASSERT_EQ(addToArchive(isam, copy).stop, ArchiveAddition::Stop::Committed);
    int error = 0;
    // Checked before any further catch-up: the new record's row must already be there.
    EXPECT_FALSE(testsMissing(*archive, error));
    TestQuery pt9;
    pt9.product = "PT9";
    EXPECT_EQ(found(*archive, pt9), (std::vector<int64_t>{2}));
    // A station of the previous version stores the next one: the next filter finds it all the same.
    storeAsBefore(*archive, {"K14", "PT9", "47", "09", Verdict::NoData});
    auto reader = open(IsamAccess::ReadOnly);
    // One record without a row is enough to be noticed, even though the rows before it are
    // complete.
    EXPECT_TRUE(testsMissing(*reader, error));
    EXPECT_EQ(indexMissingTests(*open()).indexed, 1);
    EXPECT_EQ(found(*reader, pt9), (std::vector<int64_t>{3, 2}));
    TestQuery noData;
    noData.verdict = "NO DATA";
    EXPECT_EQ(found(*reader, noData), (std::vector<int64_t>{3}));
    // A delete takes the row with the record, whichever station deletes.
    ASSERT_EQ(archive->remove(ArchiveFileName, 3), 0);
    EXPECT_EQ(found(*reader, pt9), (std::vector<int64_t>{2}));
    // Three records were stored and one removed, so two rows are left.
    EXPECT_EQ(rows(*reader), 2);
}

TEST_P(TestTable, ACatchUpKilledHalfwayGoesOnWhereItStoppedAndIndexesEveryRecordOnce) {
    constexpr int Records = 2600;
    {
        // The block ends before the fork, so this backend is closed and the child inherits no open
        // connection from it.
        auto archive = open();
        ASSERT_EQ(archive->begin(), 0);
        for (int k = 1; k <= Records; ++k) storeAsBefore(*archive, oldRoll(k));
        ASSERT_EQ(archive->commit(), 0);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Killed as by kill -9 once two batches are in.
        auto archive = open();
        int batches = 0;
        indexMissingTests(*archive, [&](int64_t, int64_t) {
            // The first call comes before any batch, so the third comes after two batches, at 2 x
            // 500 = 1000 records.
            if (++batches == 3) ::kill(::getpid(), SIGKILL);
        });
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Makes sure the child died by the signal; had it run through and exited, the checks below
    // would not test a resumed catch-up.
    ASSERT_TRUE(WIFSIGNALED(status));
    auto archive = open();
    EXPECT_EQ(rows(*archive), 1000) << "the two batches committed before the kill";
    const CatchUp resumed = indexMissingTests(*archive);
    // Only the 2600 - 1000 = 1600 records without a row are indexed; rows() then checks that none
    // of them is in the table twice.
    EXPECT_EQ(resumed.indexed, Records - 1000);
    EXPECT_TRUE(resumed.complete);
    EXPECT_EQ(rows(*archive), Records);
    EXPECT_EQ(indexMissingTests(*archive).indexed, 0) << "nothing left";
}

INSTANTIATE_TEST_SUITE_P(Backends, TestTable, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return info.param == Backend::Sqlite ? "sqlite" : "postgres"; });

} // namespace
} // namespace qvn
