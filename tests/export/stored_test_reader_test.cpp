// Reading stored tests beside the station, from the local archive and from a
// throwaway plant database: the whole identification from the stored header,
// the master stored with the test, key figures, and the scan's selections.
#include "export/stored_test_filter.h"
#include "export/stored_test_reader.h"
#include "measurement/roll_test_reading.h"
#include "platform/isam/postgres_backend.h"
#include "platform/isam/sqlite_backend.h"
#include "results/header_file.h"
#include "storage/archive_file.h"
#include "storage/archive_record.h"
#include "storage/archive_verdict.h"
#include "storage/archived_files.h"
#include "support/case_name.h"
#include "support/postgres_test_cluster.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cerrno>
#include <optional>

namespace qvn {
namespace {

// Stores records in an archive and reads them back through StoredTestReader, running the same
// tests on SQLite and on PostgreSQL. The fixture builds an empty archive in a fresh station
// directory; tests fill it with store, move stored times where a scan depends on them, and collect
// the results with all. Record images hold shortened fields while the attached files hold the full
// header, and the tests rely on that difference to tell which source was read. The last tests
// check time parsing and the filter on values built in memory, without an archive.
HeaderFile header(const std::string& batch, const std::string& product, const std::string& operatorName) {
    return parseHeaderText("Ja02/80\n02:03\n" + batch + "\n" + product + "\n12 \n3 \n0.0014     \n44\n45 \n2400\n07  \n" +
                           operatorName + "\n");
}

// Each value ends in a line feed, including the last, so count is also the number of rows a value
// file is read as.
std::string lines(int count, const std::string& value) {
    std::string text;
    for (int i = 0; i < count; ++i) text += value + "\n";
    return text;
}

// The figures come from the value files: maximum output's (8) and spectral noise's (10).
std::vector<StoredFile> filesOf(const HeaderFile& roll, const HeaderFile& master) {
    // A master's file has the test's file number plus StoredMasterNumberOffset. The master gets
    // just files 2 and 3 here, so its compression and noise figures are missing, and neither roll
    // has a third harmonic file.
    return {{2, lines(16, "-1.4")},
            {3, formatHeaderText(roll)},
            {8, lines(21, "4.0")},
            {10, lines(31, "-72.9")},
            {2 + StoredMasterNumberOffset, lines(16, "-0.5")},
            {3 + StoredMasterNumberOffset, formatHeaderText(master)}};
}

// Builds the fixed-length record the archive keeps beside the files. Storing a field cuts it to
// its width: the operator "Fourteen-chars" comes back from the record as "Fourteen-c".
std::string imageOf(const HeaderFile& h) {
    ArchiveRecord record;
    // The order must follow ArchiveField, since the loop turns the array index into the field; a
    // swapped pair would land in each other's place.
    const std::string values[] = {h.dateItem,  h.timeItem,  h.oxideBatch, h.productType, h.bias,       h.recordLevel,
                                  h.thickness, h.viscosity, h.coater,     h.rollSize,    h.rollNumber, h.operatorName};
    for (int k = 0; k < ArchiveFieldCount; ++k) record.store(static_cast<ArchiveField>(k), values[k]);
    // The length is given explicitly, so the image has its full size whatever bytes it contains.
    return std::string(record.bytes().data(), ArchiveRecordLength);
}

// One archive of each kind, with its way of moving a record's stored time.
class ArchiveUnderTest {
public:
    // The fixture deletes the archive through a pointer to this base, so the destructor has to be
    // virtual.
    virtual ~ArchiveUnderTest() = default;
    virtual IsamBackend& backend() = 0;
    // insert takes no time, so a test that needs known times sets them afterwards, by record
    // number.
    virtual void setStoredAt(int64_t recnum, const std::string& utc) = 0;

    // Inserts the roll's record with its files and returns the number the backend gave it. A
    // failed insert is reported but does not end the test, and the number then need not name a
    // record.
    int64_t store(const HeaderFile& roll, const std::vector<StoredFile>& files) {
        int64_t recnum = 0;
        const std::string image = imageOf(roll);
        // The key is cut from the image itself, four bytes from offset 12, so key and record
        // cannot disagree.
        EXPECT_EQ(backend().insert(ArchiveFileName, image.substr(12, 4), image, files, recnum), 0);
        return recnum;
    }
};

// The SQLite archive, a file in the current directory. The station directory must therefore be in
// place before this is constructed.
class LocalArchive final : public ArchiveUnderTest {
public:
    LocalArchive() : backend_(std::filesystem::current_path(), "line-1") {
        EXPECT_EQ(backend_.build(ArchiveFileName, {ArchiveRecordLength, ArchiveKey}), 0);
    }
    IsamBackend& backend() override { return backend_; }
    // Updates the row through a second connection to the same file. The relative file name finds
    // it only while the current directory is still the one the backend was opened in.
    void setStoredAt(int64_t recnum, const std::string& utc) override {
        sqlite3* db = nullptr;
        // A failed open returns from this function at once, so the update never runs on an
        // unusable handle.
        ASSERT_EQ(sqlite3_open(ArchiveFileName, &db), SQLITE_OK);
        const std::string sql =
            "UPDATE records SET stored_at = '" + utc + "' WHERE recnum = " + std::to_string(recnum);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

private:
    SqliteBackend backend_;
};

// The PostgreSQL archive. It holds on to the database's address because setStoredAt issues its
// update apart from the backend.
class PlantArchive final : public ArchiveUnderTest {
public:
    // The backend is built from the member url_, not from the parameter, which has already been
    // moved from by then.
    explicit PlantArchive(std::string url) : url_(std::move(url)), backend_(url_, "line-1") {
        EXPECT_EQ(backend_.build(ArchiveFileName, {ArchiveRecordLength, ArchiveKey}), 0);
    }
    IsamBackend& backend() override { return backend_; }
    void setStoredAt(int64_t recnum, const std::string& utc) override {
        // The table has another name here than in the SQLite file, which is why each kind of
        // archive brings its own update.
        test::execute(url_, "UPDATE isam_records SET stored_at = '" + utc + "' WHERE recnum = " + std::to_string(recnum));
    }

private:
    // Must stay declared before backend_: members are initialised in declaration order, and the
    // backend is constructed from this one.
    std::string url_;
    PostgresBackend backend_;
};

enum class Kind { Local, Plant };

// Runs each test once per kind of archive. The tests reach the archive through the base class
// alone, so both backends must give the same results.
class StoredTestReading : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        if (GetParam() == Kind::Plant) {
            QVN_SKIP_WITHOUT_POSTGRES();
            const std::string url = test::testDatabaseFor(dir.path());
            // A fatal failure in SetUp keeps the test body from running, so no test meets a null
            // archive.
            ASSERT_FALSE(url.empty());
            archive = std::make_unique<PlantArchive>(url);
        } else {
            archive = std::make_unique<LocalArchive>();
        }
    }

    // Gathers what a scan hands over, in the scan's order; without an argument it takes the whole
    // archive. A failing scan is reported here, and the tests gathered up to then are still
    // returned.
    std::vector<StoredTest> all(const RecordScan& scan = {}) {
        std::vector<StoredTest> tests;
        EXPECT_EQ(StoredTestReader(archive->backend()).forEach(scan, [&](const StoredTest& t) {
            // The copy keeps each test usable after its callback has returned.
            tests.push_back(t);
            // True asks for the next record; false would end the scan early.
            return true;
        }), 0);
        return tests;
    }

    // Declared before archive so that it is destroyed after it: the archive is closed before its
    // directory goes.
    test::ScopedStationDirectory dir;
    std::unique_ptr<ArchiveUnderTest> archive;
};

// Batch and product are padded with blanks and the operator has 14 characters, so the comparison
// with raw fails if anything is trimmed or taken from the shorter record.
TEST_P(StoredTestReading, GivesEveryFieldInFullWithTheMasterAndTheKeyFigures) {
    const HeaderFile roll = header("K12,7   ", "PT7     ", "Fourteen-chars");
    const HeaderFile master = header("STARTER ", "NEWBASE ", "INSTALL");
    const int64_t recnum = archive->store(roll, filesOf(roll, master));

    const auto tests = all();
    ASSERT_EQ(tests.size(), 1u);
    const StoredTest& t = tests[0];
    EXPECT_EQ(t.recordNumber, recnum);
    EXPECT_EQ(t.station, "line-1");
    // The form 2026-12-24T07:15:03.123Z has 24 characters: 10 for the date, the T, 8 for the time,
    // 4 for the fraction and the Z.
    EXPECT_EQ(t.storedAt.size(), 24u) << t.storedAt;
    EXPECT_TRUE(storedTime(t.storedAt).has_value());
    EXPECT_EQ(t.identification().raw, roll) << "the record holds only \"Fourteen-c\"";
    EXPECT_TRUE(t.identificationInFull);
    ASSERT_TRUE(t.masterIdentification());
    EXPECT_EQ(t.masterIdentification()->raw, master);
    EXPECT_EQ(t.verdict().verdict, Verdict::NotJudged) << "no verdict stored";

    // All six groups are present even though files were stored for just three measurements;
    // figures without data are left blank.
    ASSERT_EQ(t.figures.size(), 6u);
    const KeyFigure& at16k = t.figures[0].figures[1];
    EXPECT_EQ(at16k.name, "fr_16.5kHz");
    EXPECT_EQ(at16k.test, "-1.4");
    EXPECT_EQ(at16k.master, "-0.5");
    EXPECT_EQ(t.figures[2].figures[0].name, "mo_compression_100Hz");
    // Every output row is 4.0, so the compression figure is 4 as well, written here without the
    // decimals of the value file.
    EXPECT_EQ(t.figures[2].figures[0].test, "4");
    EXPECT_EQ(t.figures[2].figures[0].master, "") << "no master values stored";
    EXPECT_EQ(t.figures[3].figures[1].name, "sn_highest");
    EXPECT_EQ(t.figures[3].figures[1].test, "-72.9");
    EXPECT_EQ(t.figures[1].figures[0].test, "") << "no third harmonic file stored";
}

// The verdict travels as one more file of the record and must come back equal, including its
// limits hash and failing rows.
TEST_P(StoredTestReading, GivesTheStoredVerdictWithItsFailingRows) {
    TestVerdict verdict = notJudged();
    verdict.verdict = Verdict::Fail;
    verdict.limitsHash = "ab12";
    MeasurementVerdict& fr = verdict.measurements[0];
    fr.verdict = Verdict::Fail;
    fr.failingRows = {{TestKind::FrequencyResponse, 1, "16.5kHz", "-2.7", "dB", "-1.4", "\u00b11.0"}};
    const HeaderFile roll = header("K12", "PT7", "Op");
    auto files = filesOf(roll, roll);
    files.push_back(verdictFile(verdict));
    archive->store(roll, files);

    const auto tests = all();
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(tests[0].verdict(), verdict);
    // The sentence is put together from the failing row's separate fields, with the measurement's
    // name in front.
    EXPECT_EQ(failingRowTexts(tests[0].verdict()),
              std::vector<std::string>{"frequency response at 16.5kHz: -2.7 dB, master -1.4, allowed \u00b11.0"});
    StoredTestFilter failing;
    // Lower case on purpose: the filter has to match the verdict whatever the case of the letters.
    failing.verdict = "fail";
    EXPECT_TRUE(failing.matches(tests[0]));
}

// With no header file the reader falls back on the record image, marks the identification as not
// in full and gives no master.
TEST_P(StoredTestReading, ARecordWithoutFilesHasItsCutFields) {
    archive->store(header("K12", "PT7", "Fourteen-chars"), {});
    const auto tests = all();
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_FALSE(tests[0].identificationInFull);
    EXPECT_EQ(tests[0].identification().raw.operatorName, "Fourteen-c");
    EXPECT_FALSE(tests[0].masterIdentification());
}

// Times are set after storing, so the expected selections do not depend on when or how fast the
// test runs.
TEST_P(StoredTestReading, ScansSelectByTimeAndStationInEitherOrderAndReadsOneByNumber) {
    const HeaderFile master = header("M", "M", "M");
    std::vector<int64_t> recnums;
    for (const char* batch : {"A1", "B2", "C3"}) recnums.push_back(archive->store(header(batch, "P", "Op"), filesOf(header(batch, "P", "Op"), master)));
    archive->setStoredAt(recnums[0], "2026-12-01T10:00:00.000Z");
    archive->setStoredAt(recnums[1], "2026-12-10T10:00:00.000Z");
    archive->setStoredAt(recnums[2], "2026-12-20T10:00:00.000Z");

    auto batches = [](const std::vector<StoredTest>& tests) {
        std::vector<std::string> out;
        for (const StoredTest& t : tests) out.push_back(t.identification().raw.oxideBatch);
        return out;
    };
    EXPECT_EQ(batches(all()), (std::vector<std::string>{"A1", "B2", "C3"}));
    StoredTestFilter since;
    // The bound equals B2's stored time exactly, and B2 is still selected, so since is inclusive.
    since.since = parseIsoTime("2026-12-10T10:00:00Z");
    EXPECT_EQ(batches(all(since.scan())), (std::vector<std::string>{"B2", "C3"}));
    StoredTestFilter until;
    until.until = parseIsoTime("2026-12-10T10:00:00Z");
    EXPECT_EQ(batches(all(until.scan())), (std::vector<std::string>{"A1", "B2"})) << "until takes its own second";
    RecordScan newest;
    newest.newestFirst = true;
    // The limit counts from the newest end: of A1, B2 and C3 the scan gives C3, then B2.
    newest.limit = 2;
    EXPECT_EQ(batches(all(newest)), (std::vector<std::string>{"C3", "B2"}));
    RecordScan otherStation;
    // Both kinds of archive write their records as line-1, so another station's scan succeeds and
    // finds nothing.
    otherStation.station = "line-2";
    EXPECT_TRUE(all(otherStation).empty());

    StoredTestReader reader(archive->backend());
    // The same object is filled by successive reads, so what an earlier read left in it must not
    // show in a later one.
    StoredTest one;
    ASSERT_EQ(reader.read(recnums[1], one), 0);
    EXPECT_EQ(one.identification().raw.oxideBatch, "B2");
    EXPECT_EQ(one.files.size(), filesOf(master, master).size());
    // A number past the last record gives its own error code, different from the one readLast
    // gives on an empty archive.
    EXPECT_EQ(reader.read(recnums[2] + 100, one), IsamNoRecord);
    ASSERT_EQ(reader.readLast(one), 0);
    EXPECT_EQ(one.identification().raw.oxideBatch, "C3");
}

// Three records cover the cases: both wanted files among others, no files at all, and one wanted
// file beside an unwanted number 9.
TEST_P(StoredTestReading, AScanHandsOnlyTheFilesAskedForAndEveryRecordEvenWithoutThem) {
    const HeaderFile roll = header("K12", "PT7", "Op");
    archive->store(roll, filesOf(roll, roll));
    archive->store(roll, {});
    archive->store(roll, {{3, formatHeaderText(roll)}, {9, lines(31, "-72.9")}});
    RecordScan scan;
    // The master's number is listed first, yet the files are expected with 3 in front, so the
    // order of this list does not set the order of the result.
    scan.onlyFiles = {3 + StoredMasterNumberOffset, 3};

    std::vector<std::vector<int>> numbers;
    for (const StoredTest& t : all(scan)) {
        // An entry is added before looking at the files, so a record that has none still counts as
        // an empty list.
        numbers.emplace_back();
        for (const StoredFile& f : t.files) numbers.back().push_back(f.number);
    }
    EXPECT_EQ(numbers, (std::vector<std::vector<int>>{{3, 3 + StoredMasterNumberOffset}, {}, {3}}));
}

// Many more records than are read at a time, each unlike the one before, so
// that nothing of one shows in the next.
TEST_P(StoredTestReading, ALongScanKeepsEachRecordToItselfInOrderAndStopsWhereTold) {
    const HeaderFile master = header("M", "M", "M");
    constexpr int Count = 150;
    for (int n = 0; n < Count; ++n) {
        const HeaderFile roll = header("B" + std::to_string(n), "P", std::string(static_cast<size_t>(n % 14 + 1), 'o'));
        // Every third record has just its own header, the others six files with a master. Record 3
        // follows record 2, so a master left over from the record before would show up there.
        archive->store(roll, n % 3 == 0 ? std::vector<StoredFile>{{3, formatHeaderText(roll)}} : filesOf(roll, master));
    }
    const auto tests = all();
    ASSERT_EQ(tests.size(), static_cast<size_t>(Count));
    for (int n = 0; n < Count; ++n) {
        const StoredTest& t = tests[static_cast<size_t>(n)];
        EXPECT_EQ(t.identification().raw.oxideBatch, "B" + std::to_string(n));
        // The names run from 1 to 14 characters and start again: record 13 has 14 letters, record
        // 14 has one. Names over 10 letters can be whole only if the header file was read.
        EXPECT_EQ(t.identification().raw.operatorName, std::string(static_cast<size_t>(n % 14 + 1), 'o'));
        EXPECT_EQ(t.files.size(), n % 3 == 0 ? 1u : filesOf(master, master).size()) << "record " << n;
        EXPECT_EQ((t.masterIdentification() != nullptr), n % 3 != 0) << "record " << n;
    }

    int seen = 0;
    // The callback returns false on the hundredth record. Stopping there is not an error, so the
    // scan still returns 0.
    EXPECT_EQ(StoredTestReader(archive->backend()).forEach({}, [&](const StoredTest&) { return ++seen < 100; }), 0);
    EXPECT_EQ(seen, 100);
    RecordScan newest;
    newest.newestFirst = true;
    newest.limit = 70;
    const auto last = all(newest);
    ASSERT_EQ(last.size(), 70u);
    // Seventy records back from number 149 end at 149 - 69 = 80.
    EXPECT_EQ(last.front().identification().raw.oxideBatch, "B149");
    EXPECT_EQ(last.back().identification().raw.oxideBatch, "B80");
}

// Verdicts are stored in a sequence of repeats, changes and a gap, so one that is carried over
// from a neighbouring record is noticed.
TEST_P(StoredTestReading, EachTestHasItsOwnVerdictWhetherTheNextReadsTheSameOrNot) {
    TestVerdict pass = notJudged();
    pass.verdict = Verdict::Pass;
    pass.limitsHash = "ab12";
    // The copy keeps the same limits hash, so the two verdicts cannot be told apart by the hash
    // alone.
    TestVerdict fail = pass;
    fail.verdict = Verdict::Fail;
    fail.measurements[0].verdict = Verdict::Fail;
    fail.measurements[0].failingRows = {{TestKind::FrequencyResponse, 1, "16.5kHz", "-2.7", "dB", "-1.4", "\u00b11.0"}};
    const HeaderFile roll = header("K12", "PT7", "Op");
    // The second repeats the first, the third differs, the fourth has no verdict file right after
    // a failure, and the last two return to verdicts seen earlier.
    const std::optional<TestVerdict> stored[] = {pass, pass, fail, std::nullopt, pass, fail};
    for (const auto& verdict : stored) {
        auto files = filesOf(roll, roll);
        if (verdict) files.push_back(verdictFile(*verdict));
        archive->store(roll, files);
    }

    const auto tests = all();
    ASSERT_EQ(tests.size(), std::size(stored));
    for (size_t i = 0; i < tests.size(); ++i)
        EXPECT_EQ(tests[i].verdict(), stored[i].value_or(notJudged())) << "test " << i;
}

// Having no record to read is reported as end of file, not as a missing record.
TEST_P(StoredTestReading, AnEmptyArchiveHasNoLastTest) {
    StoredTest t;
    EXPECT_EQ(StoredTestReader(archive->backend()).readLast(t), EENDFILE);
}

INSTANTIATE_TEST_SUITE_P(Backends, StoredTestReading, ::testing::Values(Kind::Local, Kind::Plant),
                         [](const auto& info) { return info.param == Kind::Local ? "Local" : "Plant"; });

// build is never called, so the directory holds no archive; the scan must report that instead of
// passing for an empty one.
TEST(StoredTestReadingWithoutArchive, SaysThereIsNoArchiveFile) {
    test::ScopedStationDirectory dir;
    SqliteBackend backend(dir.path(), "line-1");
    const int error = StoredTestReader(backend).forEach({}, [](const StoredTest&) { return true; });
    EXPECT_EQ(error, ENOENT);
    EXPECT_NE(storedTestReadFailure(error, backend).find("no archive file \"oxfile\""), std::string::npos);
}

// An empty time means that the text must be refused.
struct StoredTimeCase {
    const char* text;
    std::optional<std::time_t> time;
};

class StoredTimeTest : public ::testing::TestWithParam<StoredTimeCase> {};

TEST_P(StoredTimeTest, ReadsTheArchivesFormAndWhatAStreamReads) {
    EXPECT_EQ(storedTime(GetParam().text), GetParam().time);
}

// Times are read as UTC and the fraction is dropped, so the first two texts give the same second.
// February 31 runs on to March 3, while month 13 and a blank in place of the T are refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoredTimeTest,
    ::testing::Values(StoredTimeCase{"2026-12-24T07:15:03.123Z", 1798096503},
                      StoredTimeCase{"2026-12-24T07:15:03", 1798096503},
                      StoredTimeCase{"1999-01-01T00:00:00.000Z", 915148800},
                      // Forms only the stream reads: a one-digit month and day, a day past the month's end.
                      StoredTimeCase{"2026-2-5T07:15:03.000Z", 1770275703},
                      StoredTimeCase{"2026-02-31T00:00:00.000Z", 1772496000},
                      StoredTimeCase{"2026-13-01T00:00:00.000Z", std::nullopt},
                      StoredTimeCase{"2026-12-24 07:15:03", std::nullopt}, StoredTimeCase{"garbage", std::nullopt},
                      StoredTimeCase{"", std::nullopt}),
    [](const auto& info) { return test::numberedCaseName(info.index, info.param.text); });

// The stored batch is padded to "K12345  " yet matches K12345, while K1234 does not: trailing
// blanks are ignored but a mere beginning is not enough. Letter case does not matter, as pt7
// shows.
TEST(StoredTestFilter, ComparesBatchProductAndVerdictWithTheFullIdentification) {
    StoredTest t;
    t.value.test.identification = identificationOf(header("K12345  ", "PT7     ", "Op"));
    t.value.storedVerdict = notJudged();
    struct Case {
        std::string batch, product, verdict;
        bool matches;
    };
    const Case cases[] = {{"K12345", "", "", true},   {"K1234", "", "", false},     {"", "pt7", "", true},
                          {"", "PT8", "", false},      {"", "", "not judged", true}, {"", "", "FAIL", false},
                          {"K12345", "PT7", "NOT JUDGED", true}};
    // A new filter for each case keeps one case's criteria out of the next.
    for (const Case& c : cases) {
        StoredTestFilter f;
        f.batch = c.batch;
        f.product = c.product;
        f.verdict = c.verdict;
        EXPECT_EQ(f.matches(t), c.matches) << c.batch << "/" << c.product << "/" << c.verdict;
    }
}

} // namespace
} // namespace qvn
