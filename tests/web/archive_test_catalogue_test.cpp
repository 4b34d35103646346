// The catalogue pages through the archive newest first, filters on the test
// table across many records (indexing records stored without their row), and
// gives trends oldest first.
#include "web/archive_test_catalogue.h"

#include "platform/isam/sqlite_backend.h"
#include "storage/archive_file.h"
#include "storage/archive_record.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <thread>

namespace qvn {
namespace {

// The record image alone, with just batch and product stored in it. The other details of a test
// come from the header file that store adds.
std::string imageOf(const std::string& batch, const std::string& product) {
    ArchiveRecord record;
    record.store(ArchiveField::OxideBatch, batch);
    record.store(ArchiveField::ProductType, product);
    return std::string(record.bytes().data(), ArchiveRecordLength);
}

// A header file of twelve lines, where position gives the meaning: batch is the third line and
// product the fourth. The trend test expects roll K124507 for batch K12, which is the batch
// followed by the 45 and 07 lines.
std::string headerOf(const std::string& batch, const std::string& product) {
    return "Ja02/80\n02:03\n" + batch + "\n" + product + "\n12\n3\n0.0014\n44\n45\n2400\n07\nSmith\n";
}

class Catalogue : public testing::Test {
protected:
    // Tests numbered from 1 in the order stored; the noise curve holds `noise` on every line, or is missing.
    void store(const std::string& batch, const std::string& product, const std::string& noise = "-70.0") {
        // Receives the number given to the new record. The tests do not read it but rely on the
        // numbers running 1, 2, 3 in the order of the calls.
        int64_t recnum = 0;
        std::vector<StoredFile> files{{3, headerOf(batch, product)}};
        std::string values;
        for (int k = 0; k < 31; ++k) values += noise + "\n";
        // An empty noise leaves out the whole file, so the test has no noise curve instead of a
        // curve of blank lines.
        if (!noise.empty()) files.push_back({10, values}); // the spectral noise values
        const std::string image = imageOf(batch, product);
        // A failed assertion here leaves only store, not the test that called it, so the test goes
        // on with a record missing.
        ASSERT_EQ(archive.insert(ArchiveFileName, image.substr(12, 4), image, files, recnum), 0);
    }
    std::vector<int64_t> records(const TestListPage& page) {
        std::vector<int64_t> numbers;
        for (const StoredTest& test : page.tests) numbers.push_back(test.recordNumber);
        return numbers;
    }

    // The order of these members matters: the directory must exist before the archive opens in it,
    // and as members are destroyed in reverse, it also outlasts the archive and the catalogue.
    test::ScopedStationDirectory dir;
    SqliteBackend archive{dir.path(), "line-1"};
    // The catalogue gets functions that open connections of its own, apart from the one the tests
    // store through. The first opens the archive read-only, the second without that restriction.
    ArchiveTestCatalogue catalogue{
        [this] { return std::make_unique<SqliteBackend>(dir.path(), "", IsamAccess::ReadOnly); },
        [this] { return std::make_unique<SqliteBackend>(dir.path(), ""); }};

    // Creates the archive file before each test, since store needs it there to insert into.
    void SetUp() override { ASSERT_EQ(archive.build(ArchiveFileName, {ArchiveRecordLength, ArchiveKey}), 0); }
};

// nextBefore is the lowest number on the page and the next page stays below it: 7, 6, 5 gives 5,
// then 4, 3, 2 gives 2, then 1 alone. A 0 says that nothing older is left.
TEST_F(Catalogue, PagesGoNewestFirstAndEachStartsBelowTheLast) {
    for (int k = 0; k < 7; ++k) store("K12", "PT7");
    TestListQuery query;
    query.pageSize = 3;
    TestListPage page = catalogue.list(query);
    EXPECT_EQ(records(page), (std::vector<int64_t>{7, 6, 5}));
    ASSERT_EQ(page.nextBefore, 5);
    query.before = page.nextBefore;
    page = catalogue.list(query);
    EXPECT_EQ(records(page), (std::vector<int64_t>{4, 3, 2}));
    query.before = page.nextBefore;
    page = catalogue.list(query);
    EXPECT_EQ(records(page), (std::vector<int64_t>{1}));
    EXPECT_EQ(page.nextBefore, 0);
}

TEST_F(Catalogue, AFilterOnTheStoredFilesFindsItsTestsAcrossManyRecords) {
    // One transaction around all 1300 inserts, so that they are not committed one at a time.
    ASSERT_EQ(archive.begin(), 0);
    for (int k = 1; k <= 1300; ++k) store(k % 400 == 0 ? "K99" : "K12", k % 400 == 0 ? "PX" : "PT7");
    ASSERT_EQ(archive.commit(), 0);
    TestListQuery query;
    // Written in lower case while the tests hold PX: the product filter ignores case. Only
    // multiples of 400 carry it, so the matches lie 400 records apart and the search has to go on
    // past long runs that do not match.
    query.selection.product = "px";
    const TestListPage page = catalogue.list(query);
    EXPECT_EQ(records(page), (std::vector<int64_t>{1200, 800, 400}));
    EXPECT_EQ(page.nextBefore, 0);
    query.selection = {};
    query.selection.batch = "K99";
    query.pageSize = 2;
    EXPECT_EQ(records(catalogue.list(query)), (std::vector<int64_t>{1200, 800}));
}

// Picking and ordering run in opposite directions: the newest two PT7 tests with a noise figure
// are 5 and 4, and they are returned as 4, 5. Each stored curve repeats one value, so its lowest
// is that value.
TEST_F(Catalogue, ATrendRunsOldestFirstOverTheNewestTestsThatHaveTheFigure) {
    store("K12", "PT7", "-70.0");
    store("K12", "PT7", "");
    store("K13", "PT9", "-60.0");
    store("K12", "PT7", "-71.0");
    store("K12", "PT7", "-72.0");
    TrendQuery query;
    query.figure = "sn_lowest";
    query.points = 2;
    query.selection.product = "PT7";
    const auto points = catalogue.trend(query);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].record, 4);
    EXPECT_EQ(points[1].record, 5);
    EXPECT_DOUBLE_EQ(points[1].value, -72.0);
    EXPECT_EQ(points[0].roll, "K124507");
}

// A percent sign after the number is dropped, and -.5 is read without its leading zero. Words,
// empty text and a figure the test does not have all give no value instead of 0, which a trend
// would draw as a real point.
TEST_F(Catalogue, ANumberIsTheOnlyFigureATrendTakes) {
    StoredTest test;
    test.figures = {{"x", {{"a", "", "0.52%", ""}, {"b", "", "NODA", ""}, {"c", "", "", ""}, {"d", "", "-.5", ""}}}};
    EXPECT_EQ(figureValue(test, "a"), 0.52);
    EXPECT_FALSE(figureValue(test, "b"));
    EXPECT_FALSE(figureValue(test, "c"));
    EXPECT_EQ(figureValue(test, "d"), -0.5);
    EXPECT_FALSE(figureValue(test, "e"));
}

// The operator's name is only in the header file, yet the list shows it with no files attached.
// Fetching the test by number brings both stored files, the header and the noise values.
TEST_F(Catalogue, AListReadsTheIdentificationsAndLeavesTheMeasurementsInTheArchive) {
    store("K12", "PT7");
    const TestListPage page = catalogue.list({});
    ASSERT_EQ(page.tests.size(), 1u);
    EXPECT_TRUE(page.tests[0].identificationInFull);
    EXPECT_EQ(page.tests[0].identification().text.operatorName, "Smith");
    EXPECT_TRUE(page.tests[0].files.empty()) << "a list is the test table's: no stored file is read";
    EXPECT_EQ(catalogue.test(1)->files.size(), 2u) << "one test comes whole";
}

TEST_F(Catalogue, NoTestOfThatNumberIsNone) {
    store("K12", "PT7");
    EXPECT_TRUE(catalogue.test(1));
    EXPECT_FALSE(catalogue.test(2));
}

// The directory holds no archive, since this test does not use the fixture that builds one. The
// message must be exactly this text, so a path or a database error added to it would fail the
// test.
TEST(CatalogueWithoutArchive, SaysSoWithoutTheInside) {
    test::ScopedStationDirectory dir;
    ArchiveTestCatalogue catalogue{[&] { return std::make_unique<SqliteBackend>(dir.path(), "", IsamAccess::ReadOnly); }};
    try {
        catalogue.list({});
        FAIL() << "listed an archive that is not there";
    } catch (const ArchiveUnavailable& unavailable) {
        EXPECT_EQ(std::string(unavailable.what()), "no archive here");
    }
}

TEST_F(Catalogue, ASearchReadsTheArchiveOnceAndThenOnlyTheTestsStoredSince) {
    ASSERT_EQ(archive.begin(), 0);
    // Multiples of 3 get batch K10 and even numbers get PT9. The batch filter k1 fits both
    // batches, so the product alone decides: 15 even numbers, of which a page of 4 shows the
    // newest and more reports the rest.
    for (int k = 1; k <= 30; ++k) store(k % 3 ? "K12" : "K10", k % 2 ? "PT7" : "PT9");
    ASSERT_EQ(archive.commit(), 0);
    TestSearchQuery query;
    query.selection.batch = "k1";
    query.selection.product = "pt9";
    query.pageSize = 4;
    TestSearchResult found = catalogue.search(query);
    EXPECT_EQ(found.matching, 15);
    ASSERT_EQ(found.tests.size(), 4u);
    EXPECT_EQ(found.tests.front().record, 30);
    EXPECT_TRUE(found.more);
    EXPECT_FALSE(found.cut);
    EXPECT_EQ(catalogue.newestRecord(), 30);
    store("K10", "PT9");
    // Waits 50 ms longer than RecentRecheck, so that the next search looks for newly stored tests
    // and finds number 31.
    std::this_thread::sleep_for(RecentRecheck + std::chrono::milliseconds(50));
    found = catalogue.search(query);
    EXPECT_EQ(found.matching, 16) << "the test stored since is found";
    EXPECT_EQ(found.tests.front().record, 31);
    EXPECT_EQ(catalogue.overview({}).tests, 31) << "no period: every test";
}

} // namespace
} // namespace qvn
