// A record stored by an older station, without the files later versions keep
// with a test (the master it was compared with, the verdict, the bench): the
// export in CSV and JSON keeps every column in its place and leaves those
// without a value empty ("NOT JUDGED" for the verdict), and the report and the
// web view say so rather than fail or fill them from elsewhere. The record is
// a real stored test whose newer files are deleted from the archive.
#include "e2e/automatic_test_run.h"
#include "e2e/exported_rows.h"
#include "e2e/serve_process.h"
#include "storage/archive_bench.h"
#include "storage/archive_verdict.h"
#include "storage/archived_files.h"
#include "support/pdf_tools.h"
#include "support/test_station.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sqlite3.h>

#include <algorithm>

namespace qvn {
namespace {

// The columns whose values come from the files an older station did not store.
bool fromALaterFile(const std::string& column) {
    // The master's columns are known by their prefix, so "master_fr_16.5kHz" matches without being
    // listed; the others must match a whole name. A column that matches neither is expected to
    // keep its value.
    static const char* const later[] = {"verdict", "failing_rows", "bus", "simulated", "program_version"};
    return column.starts_with("master_") || std::find(std::begin(later), std::end(later), column) != std::end(later);
}

// Only the verdict has a text that stands for a missing file; "bus", for example, comes out empty.
std::string noValue(const std::string& column) { return column == "verdict" ? "NOT JUDGED" : ""; }

// Stores two real tests, then keeps both exports as the baseline. Row 0 of the CSV is the header,
// row 1 the test that stays whole and row 2 the one that loses its files; the JSON has no header,
// so the same tests are at 0 and 1.
class RecordBeforeFeatures : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(test::runStation(dir.path(), {"init"}).exitCode, 0);
        // The order matters: "Older" is stored last, so it has the highest recnum, which is how
        // the deletion finds it.
        for (const char* operatorName : {"Whole", "Older"}) {
            test::RollFields roll;
            roll.operatorName = operatorName;
            const auto run = test::runStation(dir.path(), test::headlessArgs(test::automaticTestKeys(roll) + "7"),
                                              {"TZ=UTC"});
            ASSERT_EQ(run.exitCode, 0) << run.err;
        }
        csvBefore = exportCsv("before.csv");
        jsonBefore = exportJson();
        // The tests index these rows without checking again. A fatal failure in SetUp keeps the
        // test body from running.
        ASSERT_EQ(csvBefore.size(), 3u);
        ASSERT_EQ(jsonBefore.size(), 2u);
    }

    // The second test as a station before masters, verdicts and benches were kept stored it.
    void deleteTheLaterFilesOfTheSecondTest() {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open("oxfile", &db), SQLITE_OK);
        // max(recnum) picks the second test alone. Its stored master files are numbered from
        // StoredMasterNumberOffset up, so one comparison takes them all; the verdict and the bench
        // are picked by their own numbers.
        const std::string sql = "DELETE FROM record_files WHERE recnum = (SELECT max(recnum) FROM records) AND "
                                "(number >= " + std::to_string(StoredMasterNumberOffset) + " OR number IN (" +
                                std::to_string(VerdictFileNumber) + ", " + std::to_string(BenchFileNumber) + "))";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // One row for each master file plus the verdict and the bench. A smaller count would mean
        // a file was never stored, and its empty column afterwards would prove nothing.
        EXPECT_EQ(sqlite3_changes(db), static_cast<int>(ArchivedMasterFiles.size()) + 2) << "all its later files";
        sqlite3_close(db);
    }

    std::vector<std::vector<std::string>> exportCsv(const std::string& file) {
        const auto run = test::runStation(dir.path(), {"export", "--columns=4", "--format=csv", "--out=" + file}, {"TZ=UTC"});
        // Not fatal, since gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return test::csvRows(file);
    }

    std::vector<nlohmann::json> exportJson() {
        const auto run = test::runStation(dir.path(), {"export", "--columns=4", "--format=json"}, {"TZ=UTC"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return test::jsonLines(run.out);
    }

    // The first column of the second test's row, which the report takes as --record and the web
    // view as part of its addresses.
    std::string olderRecord() const { return csvBefore.at(2).at(0); }

    test::ScopedStationDirectory dir;
    std::vector<std::vector<std::string>> csvBefore;
    std::vector<nlohmann::json> jsonBefore;
};

TEST_F(RecordBeforeFeatures, ExportKeepsEveryColumnInItsPlaceAndLeavesTheLaterOnesWithoutAValue) {
    const std::vector<std::string>& header = csvBefore[0];
    const std::vector<std::string>& older = csvBefore[2];
    // The stored test had a value in them, so an empty one below is the missing file's.
    auto before = [&](const std::string& name) { return older.at(std::find(header.begin(), header.end(), name) - header.begin()); };
    for (const char* column : {"master_operator", "master_fr_16.5kHz", "bus", "simulated", "program_version"})
        ASSERT_NE(before(column), "") << column;
    ASSERT_NE(before("verdict"), "NOT JUDGED");

    deleteTheLaterFilesOfTheSecondTest();
    const auto csv = exportCsv("after.csv");
    ASSERT_EQ(csv.size(), 3u);
    EXPECT_EQ(csv[0], header) << "the same columns in the same places";
    EXPECT_EQ(csv[1], csvBefore[1]) << "the whole record is as it was";
    // Fatal, because the loop below reads this row at each index of the header.
    ASSERT_EQ(csv[2].size(), header.size());
    size_t withoutValue = 0;
    for (size_t c = 0; c < header.size(); ++c) {
        if (fromALaterFile(header[c])) {
            EXPECT_EQ(csv[2][c], noValue(header[c])) << header[c] << " has no file to come from";
            ++withoutValue;
        } else {
            EXPECT_EQ(csv[2][c], older[c]) << header[c] << " comes from the files the record still has";
        }
    }
    // Keeps the loop from passing with few or no columns matched, as it could if the master's
    // prefix changed.
    EXPECT_GT(withoutValue, 60u) << "the master's identification and key figures, the verdict and the bench";

    const auto json = exportJson();
    ASSERT_EQ(json.size(), 2u);
    EXPECT_EQ(json[0], jsonBefore[0]);
    for (size_t c = 0; c < header.size(); ++c) {
        const std::string& name = header[c];
        // A column without a value must still be a key. The check is fatal because at() would
        // throw on a missing one.
        ASSERT_TRUE(json[1].contains(name)) << name;
        // A list in the JSON, so without a value it is an empty array where the CSV has an empty
        // field.
        if (name == "failing_rows") {
            EXPECT_EQ(json[1].at(name), nlohmann::json::array());
        } else if (fromALaterFile(name)) {
            EXPECT_EQ(json[1].at(name), noValue(name)) << name;
        } else {
            EXPECT_EQ(json[1].at(name), jsonBefore[1].at(name)) << name;
        }
    }
    // The loop shows that each CSV column is a key; the equal size shows that no other key came or
    // went.
    EXPECT_EQ(json[1].size(), jsonBefore[1].size()) << "no key more or less";
}

TEST_F(RecordBeforeFeatures, ReportSaysWhatWasNotStored) {
    deleteTheLaterFilesOfTheSecondTest();
    const auto run = test::runStation(dir.path(), {"report", "--record=" + olderRecord(), "--out=older.pdf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The skip comes after the exit code check, so even without poppler the report must be written
    // without an error.
    if (!testing::havePoppler()) GTEST_SKIP() << "poppler-utils is needed to read the PDF";
    EXPECT_EQ(testing::pdfInfoField("older.pdf", "Pages"), "7");
    const std::string page1 = testing::pdfPageText("older.pdf", 1);
    for (const char* text : {"Older", "Verdict: NOT JUDGED", "The master was not stored with the test.", "not recorded"})
        EXPECT_NE(page1.find(text), std::string::npos) << text << " in\n" << page1;
    EXPECT_EQ(page1.find("INSTALL"), std::string::npos) << "no master identification from elsewhere:\n" << page1;
}

TEST_F(RecordBeforeFeatures, WebViewShowsItsPagesChartsAndExportWithoutTheLaterValues) {
    deleteTheLaterFilesOfTheSecondTest();
    const std::vector<std::vector<std::string>> exported = exportCsv("after.csv");
    test::ServeProcess serve(dir.path());
    ASSERT_TRUE(serve.listening());
    // The base of the addresses below: the page itself, the charts and exports after it, and the
    // API with "/api" in front.
    const std::string test = "/tests/" + olderRecord();

    const auto page = serve.get(test);
    ASSERT_EQ(page.status, 200) << page.body;
    for (const char* text : {"Older", "NOT JUDGED", "not recorded"})
        EXPECT_NE(page.body.find(text), std::string::npos) << text;
    EXPECT_EQ(page.body.find("INSTALL"), std::string::npos) << "no master identification from elsewhere";
    for (int chart = 1; chart <= 6; ++chart) {
        const auto png = serve.get(test + "/charts/" + std::to_string(chart) + ".png");
        EXPECT_EQ(png.status, 200) << chart;
        EXPECT_EQ(png.contentType, "image/png") << chart;
    }

    const auto api = serve.get("/api" + test);
    ASSERT_EQ(api.status, 200) << api.body;
    const auto stored = nlohmann::json::parse(api.body);
    EXPECT_EQ(stored.at("verdict").at("verdict"), "NOT JUDGED") << api.body;
    // The API gives null where the exports give an empty text. The keys must still be there, since
    // at() throws on a missing one.
    for (const char* none : {"master_identification", "bench", "bus", "simulated"})
        EXPECT_TRUE(stored.at(none).is_null()) << none << ": " << stored.at(none);
    for (const auto& group : stored.at("figures"))
        for (const auto& figure : group.at("figures")) EXPECT_EQ(figure.at("master"), "") << figure;

    const auto csv = serve.get(test + "/export.csv");
    ASSERT_EQ(csv.status, 200) << csv.body;
    test::writeFile("web.csv", csv.body);
    const auto rows = test::csvRows("web.csv");
    // This export holds the header and one test, so its row 1 is compared with row 2 of the whole
    // archive's export.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], exported[0]);
    EXPECT_EQ(rows[1], exported[2]) << "the web view's CSV is the export's row";
    EXPECT_EQ(serve.get(test + "/report.pdf").status, 200);
}

} // namespace
} // namespace qvn
