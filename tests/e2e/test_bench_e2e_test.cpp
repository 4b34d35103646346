// The bench a test was measured on, through the real binary: a test on the
// simulated bench says SIMULATED and names its bus and scenario in the
// export's columns, the API, the report's first page, the web page, its chart
// screens and the event log; a record stored before benches were kept says
// "not recorded" everywhere, with the export's columns in their places.
#include "e2e/automatic_test_run.h"
#include "e2e/exported_rows.h"
#include "e2e/serve_process.h"
#include "support/pdf_tools.h"
#include "support/test_station.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sqlite3.h>

#include <sstream>

namespace qvn {
namespace {

namespace fs = std::filesystem;

constexpr const char* Scenario = "bench.json";
// Repeats the file name in Scenario, so the two have to change together.
constexpr const char* BusText = "SIMULATED BENCH, scenario bench.json";

// Events come back in file order. A line of the log that is not JSON, or has no event key, throws
// and fails the test.
std::vector<nlohmann::json> events(const std::string& name) {
    std::vector<nlohmann::json> found;
    std::istringstream lines(test::readFile("events.log"));
    for (std::string line; std::getline(lines, line);)
        if (const auto event = nlohmann::json::parse(line); event.at("event") == name) found.push_back(event);
    return found;
}

// The exported test's value in each column, by the CSV's header.
std::map<std::string, std::string> exportedColumns(const test::StationRun& run) {
    // all.csv is the name exported() gives the export with --out; the file is read only after that
    // run has ended.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto rows = test::csvRows("all.csv");
    std::map<std::string, std::string> columns;
    // ASSERT macros cannot be used in a function that returns a value, so a wrong row count is
    // recorded by hand and an empty map returned. A caller's at() then throws instead of reading a
    // cell that is not there.
    if (rows.size() != 2) {
        ADD_FAILURE() << "a header and one test, not " << rows.size() << " rows";
        return columns;
    }
    EXPECT_EQ(rows[0].size(), rows[1].size()) << "every column has its cell";
    for (size_t c = 0; c < rows[0].size() && c < rows[1].size(); ++c) columns[rows[0][c]] = rows[1][c];
    return columns;
}

// Each test starts from a directory with one whole test stored in it, which is why record 1 is
// asked for by number below.
class BenchOfATest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(test::initStation(dir.path()), 0);
        test::writeFile(Scenario, "{}");
        const auto run = test::runHeadless(dir.path(), test::automaticTestKeys() + "7",
                                           std::string("sim:") + Scenario);
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }

    // Every call writes all.csv anew, but the map returned is a copy, so columns taken before a
    // change can be compared with those taken after it.
    std::map<std::string, std::string> exported() {
        return exportedColumns(test::runStation(dir.path(), {"export", "--columns=4", "--format=csv", "--out=all.csv"}));
    }
    // Also leaves last.pdf behind, which the page count at the end of the not-recorded test reads;
    // callers ask havePoppler first, since the text is taken from the PDF.
    std::string reportPage1() {
        const auto report = test::runStation(dir.path(), {"report", "--last", "--out=last.pdf"}, {"TZ=UTC"});
        EXPECT_EQ(report.exitCode, 0) << report.err;
        return testing::pdfPageText("last.pdf", 1);
    }

    test::ScopedStationDirectory dir;
};

TEST_F(BenchOfATest, ASimulatedTestSaysSoWhereverItIsShown) {
    const std::map<std::string, std::string> columns = exported();
    EXPECT_EQ(columns.at("bus"), BusText);
    EXPECT_EQ(columns.at("simulated"), "yes");
    // rfind with position 0 matches only at the start, so this tests the prefix and leaves the
    // version itself open.
    EXPECT_EQ(columns.at("program_version").rfind("qvn-station ", 0), 0u) << columns.at("program_version");

    const std::vector<nlohmann::json> finished = events("test-finished");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].at("roll"), "K124507");
    EXPECT_EQ(finished[0].at("record"), 1);
    EXPECT_EQ(finished[0].at("bus"), BusText);
    EXPECT_EQ(finished[0].at("simulated"), true);
    EXPECT_EQ(finished[0].at("program"), columns.at("program_version"));

    {
        // The block ends the server object's life before the station is run again for its chart
        // screens.
        test::ServeProcess serve(dir.path());
        ASSERT_TRUE(serve.listening());
        const test::WebAnswer api = serve.get("/api/tests/1");
        ASSERT_EQ(api.status, 200) << api.body;
        const nlohmann::json bench = nlohmann::json::parse(api.body).at("bench");
        EXPECT_EQ(bench.at("bus"), BusText);
        EXPECT_EQ(bench.at("simulated"), true);
        EXPECT_EQ(bench.at("mark"), "SIMULATED");
        EXPECT_EQ(bench.at("address"), Scenario);
        EXPECT_EQ(bench.at("program_version"), columns.at("program_version"));
        const test::WebAnswer page = serve.get("/tests/1");
        ASSERT_EQ(page.status, 200);
        EXPECT_NE(page.body.find("<strong>SIMULATED</strong>"), std::string::npos) << page.body;
        EXPECT_NE(page.body.find(std::string("Bench: ") + BusText), std::string::npos) << page.body;
        const test::WebAnswer list = serve.get("/tests");
        EXPECT_NE(list.body.find("simulated-tag\">SIMULATED<"), std::string::npos) << list.body;
        const test::WebAnswer listed = serve.get("/api/tests");
        ASSERT_EQ(listed.status, 200) << listed.body;
        const nlohmann::json first = nlohmann::json::parse(listed.body).at("tests").at(0);
        EXPECT_EQ(first.at("bus"), BusText);
        EXPECT_EQ(first.at("simulated"), true);
    }

    if (testing::havePoppler()) {
        const std::string page1 = reportPage1();
        for (const std::string& text : {std::string("SIMULATED: measured on the simulated bench (scenario bench.json)"),
                                        std::string(BusText), columns.at("program_version")})
            EXPECT_NE(page1.find(text), std::string::npos) << text << " in\n" << page1;
    }

    // The six chart screens of the last test, as the station shows them, each with the mark right of its title.
    const auto charts = test::runHeadless(dir.path(), "4CCCCCx7");
    ASSERT_EQ(charts.exitCode, 0) << charts.err;
    // Dump 1 is the main menu, key 4 brings the first chart as dump 2, and the five C keys bring
    // dumps 3 to 7; x and 7 then leave and end the program.
    for (size_t screen = 2; screen <= 7; ++screen)
        EXPECT_NE(test::readFile(test::dumpPath(screen, "texts")).find("\n560 6 8x8 14 SIMULATED\n"),
                  std::string::npos)
            << "screen dump " << screen;
    EXPECT_EQ(test::readFile(test::dumpPath(1, "texts")).find(" SIMULATED\n"), std::string::npos)
        << "the main menu names the bus, it marks no test";
}

// A single frequency response run, then its view from the test menu: marked as the automatic test's screens are.
TEST_F(BenchOfATest, ASingleRunIsMarkedOnItsView) {
    // 2, 1 and 1 lead to the fields and s starts the run; 1 2 opens the view, x leaves it and 9
    // ends the program on the selection menu.
    const auto run = test::runHeadless(dir.path(), "211" + test::fieldKeys({}) + "s12x9");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    size_t views = 0;
    for (const auto& entry : fs::directory_iterator("d")) {
        if (entry.path().extension() != ".texts") continue;
        const std::string texts = test::readFile(entry.path());
        // The view is found by its title, not by a dump number, and other dumps are passed over.
        if (texts.find(" Selected Frequency Response Test Comparison\n") == std::string::npos) continue;
        ++views;
        EXPECT_NE(texts.find("\n560 6 8x8 14 SIMULATED\n"), std::string::npos) << entry.path();
    }
    // Also fails when no dump had the title, in which case the loop checked nothing.
    EXPECT_EQ(views, 1u);
}

TEST_F(BenchOfATest, ARecordStoredBeforeBenchesWereKeptSaysNotRecordedWithItsColumnsInPlace) {
    // Taken while the bench is still stored, as the baseline for the columns after the edit.
    const std::map<std::string, std::string> marked = exported();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open("oxfile", &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "DELETE FROM record_files WHERE number = 16", nullptr, nullptr, nullptr), SQLITE_OK);
    // As the test table indexes such a record: no bench, so no bus.
    EXPECT_EQ(sqlite3_exec(db, "UPDATE tests SET bus = NULL", nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the next export, which opens the same database from another process.
    sqlite3_close(db);

    const std::map<std::string, std::string> columns = exported();
    // With equal sizes, and every name in marked looked up by at() below, the two exports have the
    // same set of columns.
    ASSERT_EQ(columns.size(), marked.size()) << "the same columns";
    for (const char* bench : {"bus", "simulated", "program_version"}) EXPECT_EQ(columns.at(bench), "") << bench;
    for (const auto& [name, value] : marked) {
        const bool benchColumn = name == "bus" || name == "simulated" || name == "program_version";
        if (!benchColumn) {
            EXPECT_EQ(columns.at(name), value) << name;
        }
    }

    test::ServeProcess serve(dir.path());
    ASSERT_TRUE(serve.listening());
    const test::WebAnswer api = serve.get("/api/tests/1");
    ASSERT_EQ(api.status, 200) << api.body;
    // at() throws on an absent key, so bench must be there and hold null.
    EXPECT_TRUE(nlohmann::json::parse(api.body).at("bench").is_null());
    EXPECT_TRUE(nlohmann::json::parse(serve.get("/api/tests").body).at("tests").at(0).at("simulated").is_null());
    const test::WebAnswer page = serve.get("/tests/1");
    ASSERT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("Bench: not recorded"), std::string::npos) << page.body;
    EXPECT_EQ(page.body.find("SIMULATED"), std::string::npos) << page.body;

    if (testing::havePoppler()) {
        const std::string page1 = reportPage1();
        EXPECT_NE(page1.find("not recorded"), std::string::npos) << page1;
        EXPECT_EQ(page1.find("SIMULATED"), std::string::npos) << page1;
        // Reads the last.pdf that reportPage1 has just written, so it has to stay after that call.
        EXPECT_EQ(testing::pdfInfoField("last.pdf", "Pages"), "7");
    }
}

} // namespace
} // namespace qvn
