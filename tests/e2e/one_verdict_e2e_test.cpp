// One stored test, one verdict: a test that fails four of its six measurements
// is stored, and everything that shows it afterwards (its web page, its six
// chart images, which are the station's own screens of it pixel for pixel,
// its report, its CSV and JSON rows and its API answer) names the verdict it
// was stored with for every measurement, whatever "limits.toml" says by then:
// as written, tightened, loosened or removed. On the local archive and on a
// throwaway plant database. Each failing row of a table names the export
// column of that row.
#include "e2e/crafted_roll.h"
#include "e2e/exported_rows.h"
#include "e2e/serve_process.h"
#include "support/case_name.h"
#include "support/pdf_tools.h"
#include "support/golden_pixels.h"
#include "support/postgres_test_cluster.h"
#include "support/test_station.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <tuple>

namespace qvn {
namespace {

std::vector<uint8_t> bytesOf(const std::string& file) { return {file.begin(), file.end()}; }

namespace fs = std::filesystem;

// The six measurements in the order of the chart screens, as they are named
// outside: the API's key, the name the failing rows begin with, and the prefix
// of the export's column of each row (none where the figures are not one a row).
struct Measurement {
    const char* key;
    const char* name;
    const char* columnPrefix;
};
constexpr Measurement Measurements[] = {
    {"frequency_response", "frequency response", "fr"}, {"third_harmonic", "third harmonic", "thd"},
    {"maximum_output", "maximum output", nullptr},      {"spectral_noise", "spectral noise", nullptr},
    {"flutter_wow", "flutter and wow", "fw"},           {"dropouts", "dropouts", "dp"},
};
constexpr size_t ChartCount = std::size(Measurements);

// One verdict word for each measurement, in that order.
using Verdicts = std::vector<std::string>;

const std::vector<std::string> VerdictWords = {"PASS", "FAIL", "NO DATA", "NOT JUDGED"};

// Over the flat roll that is the master: the frequency response 2.7 dB under it
// at 16.5 kHz, 15 % third harmonic at +20 dB, 0.3 % flutter at 80 Hz and 45
// dropouts at 180 s fail by the written limits; the maximum output 0.5 dB under
// the master and the highest noise band 1 dB above it pass by them, not by tighter ones.
std::map<std::string, std::string> failingReplies() {
    using test::repeated;
    using test::withFirst;
    return {{"BLCP20KHZ", repeated(3, "-0.5dB 1000Hz") + "-3.2dB 16.5kHz\n" + repeated(97, "-0.5dB 1000Hz")},
            {"TLCP+20dB", withFirst(31, "0.50%", 1, "15.0%")},
            {"BLCP+20dB", withFirst(21, "+8.0dBm", 7, "+7.5dBm")},
            {"BLCP20.0kHz", withFirst(31, "-70.0dB", 1, "-69.0dB")},
            {"BLCP200Hz", repeated(4, "0.030%") + "0.300%\n" + repeated(22, "0.030%")},
            {"BLCP220SEC", repeated(2, "2") + "45\n" + repeated(34, "2")}};
}
const Verdicts StoredVerdicts = {"FAIL", "FAIL", "PASS", "PASS", "FAIL", "FAIL"};
const Verdicts AllFail(ChartCount, "FAIL"), AllPass(ChartCount, "PASS"), NoneJudged(ChartCount, "NOT JUDGED");

constexpr const char* TightLimits = R"(version = 1
[NewBase.frequency_response]
bands = [ { from_hz = 40, to_hz = 20000, deviation_db = 0.1 } ]
[NewBase.third_harmonic]
maximum_percent = 0.1
[NewBase.maximum_output]
below_master_db = 0.1
[NewBase.spectral_noise]
highest_above_master_db = 0.1
[NewBase.flutter_wow]
flutter_maximum_percent = 0.01
wow_maximum_percent = 0.01
[NewBase.dropouts]
per_time_maximum_count = 1
)";

constexpr const char* LooseLimits = R"(version = 1
[NewBase.frequency_response]
bands = [ { from_hz = 40, to_hz = 20000, deviation_db = 10.0 } ]
[NewBase.third_harmonic]
maximum_percent = 50.0
[NewBase.maximum_output]
below_master_db = 10.0
[NewBase.spectral_noise]
ratio_below_master_db = 20.0
highest_above_master_db = 20.0
[NewBase.flutter_wow]
flutter_maximum_percent = 1.0
wow_maximum_percent = 1.0
[NewBase.dropouts]
per_time_maximum_count = 100
total_maximum_count = 1000
)";

// What becomes of "limits.toml" after the test is stored.
struct LimitsEdit {
    const char* name;
    enum class Change { Keep, Write, Remove } change;
    const char* limits;    // written for Change::Write
    Verdicts freshVerdicts; // of a new test of the same replies after the edit
};

void PrintTo(const LimitsEdit& edit, std::ostream* os) { *os << edit.name; }

const LimitsEdit Edits[] = {
    {"AsWritten", LimitsEdit::Change::Keep, nullptr, StoredVerdicts},
    {"Tightened", LimitsEdit::Change::Write, TightLimits, AllFail},
    {"Loosened", LimitsEdit::Change::Write, LooseLimits, AllPass},
    {"Removed", LimitsEdit::Change::Remove, nullptr, NoneJudged},
};

// The verdict word at the start of the text's first line that is one; "" when none is.
std::string firstVerdictWord(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t from = line.find_first_not_of(' ');
        if (from == std::string::npos) continue;
        for (const std::string& word : VerdictWords)
            if (line.compare(from, word.size(), word) == 0) return word;
    }
    return "";
}

// The export and the report's first page give the verdict and its failing rows:
// every measurement of this test has data and limits when it is stored, so one
// that no failing row names passed.
Verdicts verdictsNamedIn(const std::string& failingRows) {
    Verdicts verdicts;
    for (const Measurement& m : Measurements)
        verdicts.push_back(failingRows.find(std::string(m.name) + " at ") != std::string::npos ? "FAIL" : "PASS");
    return verdicts;
}

// The verdict word of the HTML element whose opening tag starts at the end of `opening`.
std::string badgeAfter(const std::string& html, const std::string& opening) {
    const size_t at = html.find(opening);
    if (at == std::string::npos) return "";
    const size_t tagEnd = html.find('>', at + opening.size());
    return tagEnd == std::string::npos ? "" : firstVerdictWord(html.substr(tagEnd + 1));
}

std::string joined(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

class StoredFailingTest {
protected:
    // Init, the flat master, then the failing test and key 4 with C through its six
    // chart screens, each dumped as the station shows it.
    void storeTheFailingTest(bool plant) {
        if (plant) {
            QVN_SKIP_WITHOUT_POSTGRES();
            url = test::testDatabaseFor(dir.path());
            ASSERT_FALSE(url.empty());
            archiveArgs = {"--archive=" + url};
        }
        ASSERT_EQ(test::runStation(dir.path(), withArchive({"init"})).exitCode, 0);
        test::writeFile("flat.json", test::scenarioWith({}));
        test::writeFile("failing.json", test::scenarioWith(failingReplies()));
        const auto master = runHeadless(test::flatNewBaseMasterKeys(), "sim:flat.json");
        ASSERT_EQ(master.exitCode, 0) << master.err;
        fs::remove_all("d");
        testKeys = test::newBaseTestKeys();
        const auto run = runHeadless(testKeys + "4CCCCCC7", "sim:failing.json");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto stored = exportedTest("K12");
        ASSERT_TRUE(stored.is_object()) << "the failing test is in the archive";
        record = stored.at("record").get<int64_t>();
    }

    std::vector<std::string> withArchive(std::vector<std::string> args) const {
        args.insert(args.end(), archiveArgs.begin(), archiveArgs.end());
        return args;
    }

    test::StationRun runHeadless(const std::string& keys, const std::string& bus) const {
        return test::runStation(dir.path(), withArchive(test::headlessArgs(keys, bus)), {"TZ=UTC"});
    }

    test::StationRun command(std::vector<std::string> args) const {
        return test::runStation(dir.path(), withArchive(std::move(args)), {"TZ=UTC"});
    }

    // The export's JSON object of the test of that oxide batch; null when there is none.
    nlohmann::json exportedTest(const std::string& batch) const {
        const auto run = command({"export", "--columns=4", "--format=json"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        for (const nlohmann::json& test : test::jsonLines(run.out))
            if (test.at("oxide_batch") == batch) return test;
        return nullptr;
    }

    // The dump of chart screen k (from 1) of the chart sequence after the test: key 4
    // is read on the main menu after the test's own keys, each C on a chart.
    std::string chartDump(size_t k, const char* extension) const {
        return test::dumpPath(test::keyCount(testKeys) + 1 + k, extension);
    }

    // The badge of each chart screen the station showed: its dump lists the texts on it,
    // "X Y FACE COLOUR TEXT", and the badge is the one that is a verdict word.
    Verdicts badgesOnTheStationsScreens() const {
        Verdicts badges;
        for (size_t k = 1; k <= ChartCount; ++k) {
            std::istringstream texts(test::readFile(chartDump(k, "texts")));
            std::string badge;
            for (std::string line; badge.empty() && std::getline(texts, line);) {
                std::istringstream fields(line);
                std::string x, y, face, colour, text;
                fields >> x >> y >> face >> colour;
                std::getline(fields >> std::ws, text);
                if (std::find(VerdictWords.begin(), VerdictWords.end(), text) != VerdictWords.end()) badge = text;
            }
            badges.push_back(badge);
        }
        return badges;
    }

    test::ScopedStationDirectory dir;
    std::string url;
    std::vector<std::string> archiveArgs;
    std::string testKeys;
    int64_t record = 0;
};

class OneVerdict : public StoredFailingTest, public ::testing::TestWithParam<std::tuple<bool, LimitsEdit>> {
protected:
    void SetUp() override { storeTheFailingTest(std::get<0>(GetParam())); }

    void edit(const LimitsEdit& e) {
        if (e.change == LimitsEdit::Change::Write) test::writeFile("limits.toml", e.limits);
        if (e.change == LimitsEdit::Change::Remove) fs::remove("limits.toml");
    }
};

TEST_P(OneVerdict, PageChartsReportExportAndApiNameTheStoredVerdictOfEveryMeasurement) {
    const LimitsEdit& limitsEdit = std::get<1>(GetParam());
    ASSERT_EQ(badgesOnTheStationsScreens(), StoredVerdicts) << "the station showed the verdict it stored";

    edit(limitsEdit);
    test::ServeProcess serve(dir.path(), archiveArgs);
    ASSERT_TRUE(serve.listening());
    const std::string page = "/tests/" + std::to_string(record);

    const test::WebAnswer api = serve.get("/api" + page);
    ASSERT_EQ(api.status, 200) << api.body;
    const nlohmann::json apiVerdict = nlohmann::json::parse(api.body).at("verdict");
    EXPECT_EQ(apiVerdict.at("verdict"), "FAIL");
    Verdicts answered;
    for (const Measurement& m : Measurements)
        for (const nlohmann::json& measurement : apiVerdict.at("measurements"))
            if (measurement.at("measurement") == m.key) answered.push_back(measurement.at("verdict"));
    EXPECT_EQ(answered, StoredVerdicts) << "the API";
    const auto failingRows = apiVerdict.at("failing_rows").get<std::vector<std::string>>();
    EXPECT_EQ(verdictsNamedIn(joined(failingRows)), StoredVerdicts) << "the API's failing rows";

    const test::WebAnswer html = serve.get(page);
    ASSERT_EQ(html.status, 200) << html.body;
    const std::string& shown = html.body;
    EXPECT_EQ(badgeAfter(shown, "<h2>Verdict <span"), "FAIL") << "the page's verdict";
    Verdicts onPage;
    for (const Measurement& m : Measurements)
        onPage.push_back(badgeAfter(shown, "<td>" + std::string(m.name) + "</td><td><span"));
    EXPECT_EQ(onPage, StoredVerdicts) << "the page's measurements";
    for (const std::string& row : failingRows)
        EXPECT_NE(shown.find("<li>" + row + "</li>"), std::string::npos) << row << " on the page";

    // Pixel for pixel the station's screens of the test: the same badges and marks.
    for (size_t k = 1; k <= ChartCount; ++k) {
        const test::WebAnswer chart = serve.get(page + "/charts/" + std::to_string(k) + ".png");
        ASSERT_EQ(chart.status, 200) << chart.body;
        const auto pixels = test::decodedPngPixels(std::vector<uint8_t>(chart.body.begin(), chart.body.end()));
        ASSERT_FALSE(pixels.empty()) << "chart " << k << " is a 640x480 PNG";
        EXPECT_TRUE(pixels == test::decodedPngPixels(bytesOf(test::readFile(chartDump(k, "png")))))
            << "chart " << k << " (" << Measurements[k - 1].name << ") differs from the station's screen";
    }

    const auto csv = command({"export", "--columns=4", "--format=csv", "--out=tests.csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const auto rows = test::csvRows("tests.csv");
    ASSERT_FALSE(rows.empty());
    const auto column = [&](const std::string& name) {
        return static_cast<size_t>(std::find(rows[0].begin(), rows[0].end(), name) - rows[0].begin());
    };
    const auto csvRow = std::find_if(rows.begin(), rows.end(), [&](const auto& row) {
        return row.size() == rows[0].size() && row[column("record")] == std::to_string(record);
    });
    ASSERT_NE(csvRow, rows.end()) << "the test's CSV row";
    EXPECT_EQ((*csvRow)[column("verdict")], "FAIL");
    std::string csvFailing = (*csvRow)[column("failing_rows")];
    for (size_t at; (at = csvFailing.find("; ")) != std::string::npos;) csvFailing.replace(at, 2, "\n");
    EXPECT_EQ(csvFailing + "\n", joined(failingRows)) << "the CSV's failing rows";
    EXPECT_EQ(verdictsNamedIn(csvFailing), StoredVerdicts) << "the CSV";

    const nlohmann::json exported = exportedTest("K12");
    ASSERT_TRUE(exported.is_object());
    EXPECT_EQ(exported.at("verdict"), "FAIL");
    const auto exportedRows = exported.at("failing_rows").get<std::vector<std::string>>();
    EXPECT_EQ(exportedRows, failingRows) << "the JSON's failing rows";
    EXPECT_EQ(verdictsNamedIn(joined(exportedRows)), StoredVerdicts) << "the JSON";

    if (testing::havePoppler()) {
        const auto report = command({"report", "--last", "--out=last.pdf"});
        ASSERT_EQ(report.exitCode, 0) << report.err;
        const std::string first = testing::pdfPageText("last.pdf", 1);
        const size_t verdict = first.find("Verdict: ");
        ASSERT_NE(verdict, std::string::npos) << first;
        EXPECT_EQ(firstVerdictWord(first.substr(verdict + 9)), "FAIL") << first;
        EXPECT_EQ(verdictsNamedIn(first.substr(verdict, first.find("Key figures") - verdict)), StoredVerdicts)
            << "the report's first page:\n" << first;
        Verdicts charted;
        for (int page = 2; page <= int(ChartCount) + 1; ++page)
            charted.push_back(firstVerdictWord(testing::pdfPageText("last.pdf", page)));
        EXPECT_EQ(charted, StoredVerdicts) << "the report's chart pages";
    }

    // The edit is one the judging sees: a new test of the same replies is judged by it.
    test::RollFields fresh;
    fresh.oxideBatch = "K13";
    const auto again = runHeadless(test::newBaseTestKeys(fresh) + "7", "sim:failing.json");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const nlohmann::json freshTest = exportedTest("K13");
    ASSERT_TRUE(freshTest.is_object());
    const test::WebAnswer freshAnswer =
        serve.get("/api/tests/" + std::to_string(freshTest.at("record").get<int64_t>()));
    ASSERT_EQ(freshAnswer.status, 200) << freshAnswer.body;
    const nlohmann::json freshVerdict = nlohmann::json::parse(freshAnswer.body).at("verdict");
    Verdicts judgedAnew;
    for (const nlohmann::json& measurement : freshVerdict.at("measurements"))
        judgedAnew.push_back(measurement.at("verdict"));
    EXPECT_EQ(judgedAnew, limitsEdit.freshVerdicts) << "a test after the edit";
}

std::string archiveName(bool plant) { return plant ? "Plant" : "Local"; }

INSTANTIATE_TEST_SUITE_P(ArchivesAndEdits, OneVerdict,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(Edits)),
                         [](const auto& info) {
                             return archiveName(std::get<0>(info.param)) + "_" +
                                    test::readableCaseName(std::get<1>(info.param).name);
                         });

class FailingRowLabels : public StoredFailingTest, public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { storeTheFailingTest(GetParam()); }
};

// "flutter and wow at 80.0Hz: 0.300 %, ..." is the row of column fw_80.0Hz, which holds 0.300.
TEST_P(FailingRowLabels, EachFailingRowOfATableNamesTheExportColumnOfItsRowAndItsValue) {
    const nlohmann::json exported = exportedTest("K12");
    ASSERT_TRUE(exported.is_object());
    size_t checked = 0;
    for (const std::string& row : exported.at("failing_rows").get<std::vector<std::string>>()) {
        const auto m = std::find_if(std::begin(Measurements), std::end(Measurements), [&](const Measurement& m) {
            return row.starts_with(std::string(m.name) + " at ");
        });
        ASSERT_NE(m, std::end(Measurements)) << row;
        if (!m->columnPrefix) continue;
        const size_t label = std::string(m->name).size() + 4, colon = row.find(": ", label);
        ASSERT_NE(colon, std::string::npos) << row;
        const std::string column = std::string(m->columnPrefix) + "_" + row.substr(label, colon - label);
        ++checked;
        ASSERT_TRUE(exported.contains(column)) << row << ": no column " << column;
        EXPECT_DOUBLE_EQ(std::strtod(row.c_str() + colon + 2, nullptr),
                         std::strtod(exported.at(column).get<std::string>().c_str(), nullptr))
            << row << " against " << column << " = " << exported.at(column);
    }
    EXPECT_EQ(checked, 4u) << "frequency response, third harmonic, flutter and dropouts fail on one row each";
}

INSTANTIATE_TEST_SUITE_P(Archives, FailingRowLabels, ::testing::Bool(),
                         [](const auto& info) { return archiveName(info.param); });

} // namespace
} // namespace qvn
