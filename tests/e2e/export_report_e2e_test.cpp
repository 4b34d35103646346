// Results out of the station through the real binary: after three tests (the
// last one failing) `export` gives them as CSV that Python's csv module reads
// back and as JSON lines with the same values, filtered by time and batch, on
// the local archive and on a throwaway plant database; `report --last` gives
// the seven-page PDF of the failing test.
#include "e2e/automatic_test_run.h"
#include "e2e/exported_rows.h"
#include "e2e/serve_process.h"
#include "storage/archive_verdict.h"
#include "support/command_output.h"
#include "support/pdf_tools.h"
#include "support/postgres_test_cluster.h"
#include "support/shell_quote.h"
#include "support/test_station.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sqlite3.h>

#include <map>

namespace qvn {
namespace {

namespace fs = std::filesystem;

// The frequency response of a roll far below any master: every point 9 dB down.
std::string failingScenario() {
    // Only this one command gets a reply here. Its 101 equal lines make the verdict independent of
    // which point is looked at: each reads -9.0 dB.
    std::string reply;
    for (int i = 0; i < 101; ++i) reply += "-9.0dB 1000Hz\n";
    return nlohmann::json{{"replies", {{"BLCP20KHZ", reply}}}}.dump();
}

// What differs from one stored test to the next: the fields typed at the keyboard and the bus
// argument the station is started with.
struct Roll {
    test::RollFields fields;
    std::string bus;
};

// The order is the order of storing, and the tests rely on it: roll a becomes CSV row 1 and JSON
// object 0, roll c row 3 and object 2. The comma in a's operator needs quoting in CSV, b alone has
// batch B7 while the others keep the default K12, and c's name of 14 characters is longer than the
// record's ten.
std::vector<Roll> threeRolls() {
    Roll a, b, c;
    a.fields.operatorName = "Smith, John";
    a.bus = "sim";
    b.fields.oxideBatch = "B7";
    b.fields.operatorName = "Ann";
    b.bus = "sim";
    c.fields.operatorName = "Fourteen-chars";
    c.bus = "sim:fail.json";
    return {a, b, c};
}

// Runs each test twice, with false for the local archive and true for a plant database. SetUp
// stores the three rolls anew for each run, so a test may alter the archive without disturbing
// another.
class ResultsOut : public ::testing::TestWithParam<bool> {
protected:
    bool plant() const { return GetParam(); }

    void SetUp() override {
        if (plant()) {
            QVN_SKIP_WITHOUT_POSTGRES();
            url = test::testDatabaseFor(dir.path());
            ASSERT_FALSE(url.empty());
            // Stays empty for the local archive, so withArchive then leaves a command line as it
            // was.
            archiveArgs = {"--archive=" + url};
        }
        // Init gets the same archive option as the later commands, so that they all work on one
        // archive.
        ASSERT_EQ(test::runStation(dir.path(), withArchive({"init"})).exitCode, 0);
        // Must be written before the loop, because the third roll's bus names this file.
        test::writeFile("fail.json", failingScenario());
        for (const Roll& roll : threeRolls()) {
            // The closing 7 ends the program from the main menu. Without it the key script would
            // run out, which is exit code 3 instead of 0.
            auto args = test::headlessArgs(test::automaticTestKeys(roll.fields) + "7", roll.bus);
            const auto run = test::runStation(dir.path(), withArchive(args), {"TZ=UTC"});
            ASSERT_EQ(run.exitCode, 0) << run.err;
        }
    }

    // Takes its arguments by value, so the caller's list is unchanged. The archive option goes
    // last, which keeps the subcommand in first place.
    std::vector<std::string> withArchive(std::vector<std::string> args) const {
        args.insert(args.end(), archiveArgs.begin(), archiveArgs.end());
        return args;
    }

    // With the columns of version 2, which these checks were written for.
    test::StationRun exportWith(std::vector<std::string> args) {
        // Inserted in front because "export" has to come before its options. The caller's options
        // follow the column choice.
        args.insert(args.begin(), {"export", "--columns=4"});
        return test::runStation(dir.path(), withArchive(args), {"TZ=UTC"});
    }

    void moveFirstTestTo2020() {
        // The single quotes belong to the value: it is pasted into the SQL text as a literal.
        const std::string when = "'2020-01-01T00:00:00.000Z'";
        // The test table keeps the record's time as text, the filters' index.
        if (plant()) {
            // The lowest record number is the first roll stored. Both tables carry the time, so
            // both are changed; the record numbers stay, so the second statement still finds the
            // same test.
            test::execute(url, "UPDATE isam_records SET stored_at = " + when +
                                   " WHERE recnum = (SELECT min(recnum) FROM isam_records)");
            test::execute(url, "UPDATE isam_tests SET stored_at = " + when +
                                   " WHERE recnum = (SELECT min(recnum) FROM isam_records)");
            return;
        }
        // The local archive is an SQLite file in the station directory, opened here by its
        // relative name while no station is running.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open("oxfile", &db), SQLITE_OK);
        // Both statements look up the lowest number in "records", so they change the same test in
        // either table.
        for (const char* table : {"records", "tests"}) {
            const std::string sql = std::string("UPDATE ") + table + " SET stored_at = " + when +
                                    " WHERE recnum = (SELECT min(recnum) FROM records)";
            EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        // Closed before the next export opens the same file.
        sqlite3_close(db);
    }

    test::ScopedStationDirectory dir;
    std::string url;
    std::vector<std::string> archiveArgs;
};

TEST_P(ResultsOut, CsvAndJsonGiveEveryTestInFullWithItsVerdictAndFilterByTimeAndBatch) {
    const auto csv = exportWith({"--format=csv", "--out=all.csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const auto rows = test::csvRows("all.csv");
    ASSERT_EQ(rows.size(), 4u) << "a header row and three tests";
    const std::vector<std::string>& header = rows[0];
    // A name that is not in the header gives header.size(), one past the last column. The check
    // below uses this to prove that the frequency response column exists.
    auto column = [&](const std::string& name) {
        return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    ASSERT_LT(column("fr_16.5kHz"), header.size());
    EXPECT_EQ(rows[1][column("operator")], "Smith, John");
    EXPECT_EQ(rows[2][column("oxide_batch")], "B7");
    EXPECT_EQ(rows[3][column("operator")], "Fourteen-chars") << "in full, not the record's ten characters";
    EXPECT_EQ(rows[3][column("thickness")], "0.0014");
    EXPECT_EQ(rows[3][column("header_date")], "Ja02/80");
    EXPECT_EQ(rows[3][column("master_operator")], "INSTALL");
    EXPECT_EQ(rows[3][column("verdict")], "FAIL");
    EXPECT_NE(rows[3][column("failing_rows")].find("frequency response at"), std::string::npos);
    EXPECT_NE(rows[1][column("verdict")], "FAIL");
    EXPECT_EQ(rows[3][column("fr_16.5kHz")], "-9.0");
    for (const auto& row : rows) EXPECT_EQ(row.size(), header.size());

    const auto json = exportWith({"--format=json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto objects = test::jsonLines(json.out);
    ASSERT_EQ(objects.size(), 3u);
    // The CSV has a header row and the JSON has none, so object t is compared with row t + 1.
    for (size_t t = 0; t < objects.size(); ++t)
        for (size_t c = 0; c < header.size(); ++c) {
            const nlohmann::json& value = objects[t].at(header[c]);
            // The record number is a JSON number and is turned into text for the comparison. The
            // other values are strings in this column set and must match exactly. The failing rows
            // are left out of the comparison and only checked for content, below for JSON and
            // above for CSV.
            if (header[c] == "record") {
                EXPECT_EQ(std::to_string(value.get<int64_t>()), rows[t + 1][c]);
            } else if (header[c] != "failing_rows") {
                EXPECT_EQ(value.get<std::string>(), rows[t + 1][c]) << header[c];
            }
        }
    EXPECT_FALSE(objects[2].at("failing_rows").empty());

    // Rolls a and c kept the default batch, hence two.
    const auto batch = exportWith({"--format=json", "--batch=K12"});
    EXPECT_EQ(test::jsonLines(batch.out).size(), 2u) << batch.err;
    // Comes after the checks above because it changes the archive for the rest of the test. The
    // first test now lies before 2021, so the next filter leaves rolls b and c, with b (batch B7)
    // first.
    moveFirstTestTo2020();
    const auto since = exportWith({"--format=json", "--since=2021-01-01"});
    const auto recent = test::jsonLines(since.out);
    ASSERT_EQ(recent.size(), 2u) << since.err;
    EXPECT_EQ(recent[0].at("oxide_batch"), "B7");
    // The bound equals the stored time to the millisecond and the test is still found: the end of
    // the range is inclusive.
    const auto until = exportWith({"--format=json", "--until=2020-01-01T00:00:00Z"});
    EXPECT_EQ(test::jsonLines(until.out).size(), 1u) << until.err;
    EXPECT_EQ(test::jsonLines(until.out)[0].at("date_time"), "2020-01-01T00:00:00+00:00");
}

// The fields were typed through the field editor, so the archive holds them
// padded as stored ("K12     ", "PT7     "): every filter, in the export and in
// the web view, still finds them as an operator or a supervisor types them.
TEST_P(ResultsOut, FiltersFindFieldsTypedAtTheKeyboardAsASupervisorTypesThem) {
    // One filter written both ways, as export options and as a web query, with the number of tests
    // that either must find.
    struct Filter {
        std::vector<std::string> exportOptions;
        std::string query;
        size_t tests;
    };
    // The three rolls share product PT7, so pt7 in small letters must find all 3: case does not
    // count. Two filters together must both hold, which leaves only roll b for PT7 with B7.
    const Filter filters[] = {
        {{"--batch=K12"}, "batch=K12", 2},
        {{"--batch=B7"}, "batch=B7", 1},
        {{"--product=pt7"}, "product=pt7", 3},
        {{"--product=PT7", "--batch=B7"}, "product=PT7&batch=B7", 1},
        {{"--verdict=fail"}, "verdict=FAIL", 1},
        {{"--product=PT9"}, "product=PT9", 0},
    };
    // One server answers the whole loop, reading the same archive as the exports that run beside
    // it.
    test::ServeProcess serve(dir.path(), archiveArgs);
    ASSERT_TRUE(serve.listening());
    for (const Filter& filter : filters) {
        std::vector<std::string> options = {"--format=json"};
        options.insert(options.end(), filter.exportOptions.begin(), filter.exportOptions.end());
        const auto exported = exportWith(options);
        // Holds for PT9 too: a filter that finds nothing is an empty export, not an error.
        EXPECT_EQ(exported.exitCode, 0) << exported.err;
        EXPECT_EQ(test::jsonLines(exported.out).size(), filter.tests) << filter.query << ": " << exported.err;

        const auto answer = serve.get("/api/tests?" + filter.query);
        ASSERT_EQ(answer.status, 200) << filter.query << ": " << answer.body;
        const auto listed = nlohmann::json::parse(answer.body);
        EXPECT_EQ(listed.at("tests").size(), filter.tests) << filter.query;
    }
}

TEST_P(ResultsOut, TheDefaultColumnsGiveNumbersAsNumbersWithTheirUnitsInTheNamesAndEachVerdict) {
    const auto csv = test::runStation(dir.path(), withArchive({"export", "--format=csv", "--out=all.csv"}), {"TZ=UTC"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const auto rows = test::csvRows("all.csv");
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<std::string>& header = rows[0];
    // Reports an unknown name itself. It uses EXPECT because gtest's ASSERT macros cannot be used
    // in a function that returns a value.
    auto column = [&](const std::string& name) {
        const auto at = std::find(header.begin(), header.end(), name);
        EXPECT_NE(at, header.end()) << name;
        return static_cast<size_t>(at - header.begin());
    };
    for (const auto& row : rows) ASSERT_EQ(row.size(), header.size());
    // The column set of version 4 gives "-9.0" for the same reading; here it is written as a
    // number, and the unit stands in the column name.
    EXPECT_EQ(rows[3][column("fr_16.5kHz_dB")], "-9") << "a number, no unit";
    EXPECT_EQ(rows[3][column("fr_16.5kHz_dB_no_data")], "0");
    EXPECT_EQ(rows[3][column("frequency_response_verdict")], "FAIL");
    EXPECT_EQ(rows[3][column("operator")], "Fourteen-chars");
    EXPECT_EQ(rows[3][column("master_operator")], "INSTALL");
    // The address comparison skips the header row, whose names do contain units. Elsewhere a unit
    // is accepted only in a value with a space, such as a sentence in the failing rows; a bare
    // "-9.0dB" would fail.
    for (const auto& row : rows)
        for (const std::string& value : row)
            if (&row != &rows[0] && (value.find("dB") != std::string::npos || value.find('%') != std::string::npos)) {
                EXPECT_NE(value.find(' '), std::string::npos) << "a unit inside a number: " << value;
            }
    // These three calls are made only for the check inside the lambda that the column exists;
    // their results are not used.
    column("bus");
    column("thd_+20.0dB_pct");
    column("dp_total_count");

    const auto json = test::runStation(dir.path(), withArchive({"export", "--format=json"}), {"TZ=UTC"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto objects = test::jsonLines(json.out);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_TRUE(objects[2].at("fr_16.5kHz_dB").is_number());
    EXPECT_DOUBLE_EQ(objects[2].at("fr_16.5kHz_dB").get<double>(), -9.0);
    EXPECT_FALSE(objects[2].at("fr_16.5kHz_dB_no_data").get<bool>());
    EXPECT_TRUE(objects[2].at("record").is_number());
    EXPECT_TRUE(objects[2].at("failing_rows").is_array());
    EXPECT_FALSE(objects[2].at("failing_rows").empty());
    EXPECT_TRUE(objects[2].at("bus").is_string());
    // A set "_no_data" flag requires null in the column it belongs to. The suffix has 8
    // characters, so "fr_16.5kHz_dB_no_data" leads to "fr_16.5kHz_dB".
    for (const nlohmann::json& object : objects)
        for (const auto& [key, value] : object.items())
            if (key.ends_with("_no_data") && value.get<bool>()) {
                EXPECT_TRUE(object.at(key.substr(0, key.size() - 8)).is_null()) << key;
            }
    const auto batch = test::runStation(dir.path(), withArchive({"export", "--format=json", "--batch=K12"}), {"TZ=UTC"});
    EXPECT_EQ(test::jsonLines(batch.out).size(), 2u) << batch.err;
}

TEST_P(ResultsOut, ReportOfTheLastTestHasSevenPagesWithItsIdentificationVerdictAndDarkCurvesOnWhite) {
    if (!testing::havePoppler()) GTEST_SKIP() << "poppler-utils is needed to read the PDF";
    const auto run = test::runStation(dir.path(), withArchive({"report", "--last", "--out=last.pdf"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(testing::pdfInfoField("last.pdf", "Pages"), "7");
    const std::string page1 = testing::pdfPageText("last.pdf", 1);
    for (const char* text : {"Fourteen-chars", "K12", "0.0014", "INSTALL", "Verdict: FAIL"})
        EXPECT_NE(page1.find(text), std::string::npos) << text << " in\n" << page1;

    // Page 2, the frequency response chart: white paper, the curves in dark ink.
    const std::string ppm = testing::commandOutput("pdftoppm -f 2 -l 2 -r 36 last.pdf");
    // Binary PPM: "P6", width, height and the maximum value as text, then three bytes a pixel.
    ASSERT_EQ(ppm.rfind("P6\n", 0), 0u);
    size_t at = 3, width = 0, height = 0;
    // stoul sets `at` to the characters read within the substring, so the 3 skipped bytes are
    // added back. For "P6\n306 396" it reads 3, and 3 + 3 = 6 is the space before the height,
    // which stoul skips.
    width = std::stoul(ppm.substr(at), &at);
    at += 3;
    height = std::stoul(ppm.substr(at));
    // Too little data gives 0 pixels, so the loop reads nothing and the checks below fail.
    const size_t pixels = ppm.size() >= width * height * 3 ? width * height : 0;
    // Counted back from the end, so the rest of the header need not be parsed.
    const char* data = ppm.data() + ppm.size() - pixels * 3;
    size_t white = 0, darkRed = 0, darkGreen = 0;
    for (size_t i = 0; i < pixels; ++i) {
        // The cast is needed where char is signed: a full 255 would otherwise read as -1 and never
        // count as white.
        const auto r = static_cast<uint8_t>(data[3 * i]), g = static_cast<uint8_t>(data[3 * i + 1]),
                   b = static_cast<uint8_t>(data[3 * i + 2]);
        // The bands leave gaps on purpose of counting: blended shades at the edge of a line match
        // none of them and are not counted.
        if (r > 240 && g > 240 && b > 240) ++white;
        else if (r > 100 && r < 200 && g < 90 && b < 90) ++darkRed;
        else if (g > 60 && g < 140 && r < 90 && b < 90) ++darkGreen;
    }
    EXPECT_GT(white, pixels * 8 / 10) << "white paper";
    EXPECT_GT(darkRed, 50u) << "the test's curve and texts in dark red";
    EXPECT_GT(darkGreen, 50u) << "the master's curve and the frame in dark green";

    // Key r on the archive's review prompt writes the selected test's report into reports/ and
    // says so in passing: the key after it is the main menu's.
    auto review = test::headlessArgs("5<Enter>r7");
    const auto reviewed = test::runStation(dir.path(), withArchive(review), {"TZ=UTC"});
    ASSERT_EQ(reviewed.exitCode, 0) << reviewed.err;
    // Directory order is not defined, so the notices are joined and searched as one text.
    std::string shown;
    for (const auto& entry : fs::directory_iterator("d"))
        if (entry.path().filename().string().starts_with("notice-") && entry.path().extension() == ".txt")
            shown += test::readFile(entry.path());
    const size_t written = shown.find("Report written: reports/report-");
    ASSERT_NE(written, std::string::npos) << shown;
    // "Report written: " is 16 characters long, so the path starts there and runs through ".pdf".
    // With the message at 0 and ".pdf" at 50 the length is 50 + 4 - 0 - 16 = 38.
    const std::string path = shown.substr(written + 16, shown.find(".pdf", written) + 4 - written - 16);
    EXPECT_EQ(testing::pdfInfoField(path, "Pages"), "7") << path;

    // Only three tests are stored, so this number cannot exist.
    const auto byRecord = test::runStation(dir.path(), withArchive({"report", "--record=999999"}));
    EXPECT_EQ(byRecord.exitCode, 1);
    EXPECT_NE(byRecord.err.find("no stored test with that record number"), std::string::npos) << byRecord.err;
}

// Names the runs Archives/ResultsOut.<test>/Local and /Plant instead of by index.
INSTANTIATE_TEST_SUITE_P(Archives, ResultsOut, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Plant" : "Local"; });

} // namespace
} // namespace qvn
