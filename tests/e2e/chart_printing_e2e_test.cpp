// The real binary: the six charts of a whole automatic test on the simulated
// bench, key 4 and C through them, and P printing a chart into the prints
// folder (or failing without the printer library) before the next one.
#include "e2e/automatic_test_run.h"
#include "support/cups_test_server.h"
#include "support/pdf_tools.h"
#include "support/test_station.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <set>

namespace qvn {
namespace {

namespace fs = std::filesystem;

constexpr size_t ChartCount = 6;
constexpr const char* PrinterLibrary = "gxPrint.GXL";
constexpr const char* PrintFolder = "prints";

// Width and height from a PNG's header chunk.
std::pair<uint32_t, uint32_t> pngSize(const std::string& png) {
    auto at = [&](size_t offset) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(png.at(offset + i));
        return value;
    };
    return {at(16), at(20)};
}

std::vector<fs::path> printedPages() {
    std::vector<fs::path> pages;
    if (fs::exists(PrintFolder))
        for (const auto& entry : fs::directory_iterator(PrintFolder)) pages.push_back(entry.path());
    return pages;
}

class ChartsAfterAutomaticTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(test::initStation(dir.path()), 0);
        // The test, then key 4 and C through the six charts, then 7.
        const std::string testKeys = test::automaticTestKeys();
        const auto run = test::runHeadless(dir.path(), testKeys + "4CCCCCC7");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const size_t menu = test::keyCount(testKeys) + 1;
        mainMenu = test::readFile(test::dumpPath(menu, "png"));
        for (size_t i = 1; i <= ChartCount; ++i) charts.push_back(test::readFile(test::dumpPath(menu + i, "png")));
        menuAfterCharts = test::readFile(test::dumpPath(menu + ChartCount + 1, "png"));
        anotherDump = fs::exists(test::dumpPath(menu + ChartCount + 2, "png"));
    }

    test::ScopedNoCups noCups; // init chooses the prints folder
    test::ScopedStationDirectory dir;
    std::string mainMenu;
    std::vector<std::string> charts;
    std::string menuAfterCharts;
    bool anotherDump = false;
};

TEST_F(ChartsAfterAutomaticTest, KeyFourAndCShowSixChartsAndEndAtTheMainMenu) {
    std::set<std::string> distinct;
    for (const std::string& chart : charts) {
        EXPECT_EQ(pngSize(chart), (std::pair<uint32_t, uint32_t>{640, 480}));
        EXPECT_NE(chart, mainMenu);
        distinct.insert(chart);
    }
    EXPECT_EQ(distinct.size(), ChartCount) << "six different screens";
    EXPECT_EQ(menuAfterCharts, mainMenu);
    EXPECT_FALSE(anotherDump) << "7 on the main menu ended the program";
    EXPECT_TRUE(printedPages().empty());
}

struct PrintCase {
    const char* name;
    size_t chart;        // 1 to 6, where P is pressed
    bool withLibrary;
    size_t pages;        // files that arrive in the prints folder
    const char* errorLine;
};

class ChartPrinting : public ChartsAfterAutomaticTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(ChartPrinting, PPrintsTheChartOrShowsTheErrorAndTheNextScreenFollows) {
    const PrintCase& c = GetParam();
    if (!c.withLibrary) fs::remove(PrinterLibrary);
    const bool fails = *c.errorLine != '\0';
    std::string keys = "4";
    for (size_t i = 1; i <= ChartCount; ++i) keys += i == c.chart ? (fails ? "P " : "P") : "C";
    const auto run = test::runHeadless(dir.path(), keys + "7");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // The same screens as with C alone, then the main menu: P moved on as C does,
    // after the key that took a failed print's error line away.
    const auto dumpAfter = [&](size_t shown) { return shown + 2 + (fails && shown >= c.chart ? 1 : 0); };
    for (size_t i = 0; i < ChartCount; ++i)
        EXPECT_EQ(test::readFile(test::dumpPath(dumpAfter(i), "png")), charts[i]) << "chart " << i + 1;
    EXPECT_EQ(test::readFile(test::dumpPath(dumpAfter(ChartCount), "png")), mainMenu);

    if (fails) {
        EXPECT_NE(run.out.find(c.errorLine), std::string::npos) << run.out;
        const std::string kept = test::readFile(test::dumpPath(c.chart + 2, "txt"));
        EXPECT_NE(kept.find(c.errorLine), std::string::npos) << kept;
        EXPECT_NE(kept.find("Press a key to go on"), std::string::npos) << kept;
    } else {
        EXPECT_EQ(run.out.find("Error:"), std::string::npos) << run.out;
    }
    const auto pages = printedPages();
    ASSERT_EQ(pages.size(), c.pages);
    for (const fs::path& page : pages) {
        EXPECT_EQ(page.extension(), ".pdf");
        if (qvn::testing::havePoppler()) {
            EXPECT_EQ(qvn::testing::pdfInfoField(page, "Pages"), "1");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChartPrinting,
    ::testing::Values(PrintCase{"FrequencyResponse", 1, true, 1, ""},
                      PrintCase{"Dropout", 6, true, 1, ""},
                      PrintCase{"WithoutPrinterLibrary", 1, false, 0, "Error: gxOpenLib "},
                      PrintCase{"DropoutWithoutPrinterLibrary", 6, false, 0, "Error: gxOpenLib "}), test::CaseName{});

} // namespace
} // namespace qvn
