// The report of a test that fails all six measurements, with many failing rows,
// the longest reasons the verdict writes and every identification field 14
// characters long, through the real binary: poppler finds every word of every
// page inside that page, page 1 holds a table of rows for each of the six
// measurements with units, limits and results and the signatures, warns of
// the STARTER master, prints no value in alarm red, and no page prints a
// screen's key hint.
#include "e2e/automatic_test_run.h"
#include "support/command_output.h"
#include "support/pdf_tools.h"
#include "support/shell_quote.h"
#include "support/test_station.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>

namespace qvn {
namespace {

std::string repeated(int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\n";
    return text;
}

// Against the starter master and the limits init writes: every frequency row 9 dB
// down, 15 % distortion at +20 dB, no output at all, the highest noise band 7 dB
// up, 0.3 % flutter at 80 Hz and 45 dropouts at 180 s.
std::string everythingFails() {
    return nlohmann::json{{"replies",
                           {{"BLCP20KHZ", repeated(101, "-9.0dB 1000Hz")},
                            {"TLCP+20dB", "15.0%\n" + repeated(30, "0.50%")},
                            {"BLCP+20dB", repeated(21, "+0.0dBm")},
                            {"BLCP20.0kHz", "-69.0dB\n" + repeated(30, "-70.0dB")},
                            {"BLCP200Hz", repeated(4, "0.030%") + "0.300%\n" + repeated(22, "0.030%")},
                            {"BLCP220SEC", repeated(2, "2") + "45\n" + repeated(34, "2")}}}}
        .dump();
}

struct WordBox {
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string word;
};

struct PageSize {
    double width = 0, height = 0;
};

// Every word poppler finds, with its box, and the size of each page.
void readBoxes(const std::string& pdf, std::vector<PageSize>& pages, std::vector<WordBox>& words) {
    const std::string html = testing::commandOutput("pdftotext -bbox " + test::shellQuote(pdf) + " -");
    const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    const std::regex word(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    std::istringstream lines(html);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, page)) pages.push_back({std::stod(m[1]), std::stod(m[2])});
        else if (std::regex_search(line, m, word))
            words.push_back({static_cast<int>(pages.size()), std::stod(m[1]), std::stod(m[2]), std::stod(m[3]),
                             std::stod(m[4]), m[5]});
    }
}

TEST(CertificateReport, TheLongestReasonsAndFourteenCharacterFieldsStayOnTheirPagesWithEveryRowAgainstItsLimit) {
    if (!testing::havePoppler()) GTEST_SKIP() << "poppler-utils is needed to read the PDF";
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    test::writeFile("fails.json", everythingFails());
    test::RollFields fourteen;
    for (std::string* field : {&fourteen.oxideBatch, &fourteen.productType, &fourteen.bias, &fourteen.recordLevel,
                               &fourteen.thickness, &fourteen.viscosity, &fourteen.coater, &fourteen.rollSize,
                               &fourteen.rollNumber, &fourteen.operatorName})
        *field = "WWWWWWWWWWWWWW";
    const auto run = test::runHeadless(dir.path(), test::newBaseTestKeys(fourteen) + "7", "sim:fails.json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto report = test::runStation(dir.path(), {"report", "--last", "--out=fails.pdf"}, {"TZ=UTC"});
    ASSERT_EQ(report.exitCode, 0) << report.err;

    std::vector<PageSize> pages;
    std::vector<WordBox> words;
    readBoxes("fails.pdf", pages, words);
    ASSERT_EQ(pages.size(), 7u);
    ASSERT_GT(words.size(), 500u);
    for (const WordBox& w : words) {
        const PageSize& size = pages[static_cast<size_t>(w.page - 1)];
        EXPECT_TRUE(w.xMin >= 0 && w.yMin >= 0 && w.xMax <= size.width && w.yMax <= size.height)
            << "\"" << w.word << "\" on page " << w.page << " at " << w.xMin << "," << w.yMin << "-" << w.xMax << ","
            << w.yMax;
        EXPECT_TRUE(w.word.find("P=print") == std::string::npos && w.word.find("W=Wash") == std::string::npos)
            << "a key hint on page " << w.page;
    }
    for (size_t p = 1; p < pages.size(); ++p) EXPECT_GT(pages[p].width, pages[p].height) << "chart page across";

    const std::string page1 = testing::pdfPageText("fails.pdf", 1);
    for (const char* text :
         {"frequency response: FAIL", "third harmonic: FAIL", "maximum output: FAIL", "spectral noise: FAIL",
          "flutter and wow: FAIL", "dropouts: FAIL", "Unit", "Allowed", "Result", "dBm", "dropouts", "at most 10.00",
          "±2.0", "at least 7.2", "at most 30", "FAIL *", "PASS", "Tested by", "Approved by", "limits.toml fnv1a64:",
          "WARNING: the master is still the installation's STARTER placeholder", "WWWWWWWWWWWWWW"})
        EXPECT_NE(page1.find(text), std::string::npos) << text << " in\n" << page1;
    EXPECT_EQ(page1.find("3.97143"), std::string::npos) << "figures with the charts' digits";

    // Ink only: no test value in the alarm red of a screen's test column.
    const std::vector<Rgb> ink = testing::pdfPicturePixels("fails.pdf", 0, 0, 595, 841, 1);
    ASSERT_FALSE(ink.empty());
    size_t red = 0;
    for (const Rgb& p : ink) red += p.r > 120 && p.g < 90 && p.b < 90;
    EXPECT_EQ(red, 0u) << "red pixels on page 1";

    // Limits edited since: the results stay the stored ones, and only failing rows say what was allowed.
    test::writeFile("limits.toml", test::readFile("limits.toml") + "# edited after the test\n");
    const auto again = test::runStation(dir.path(), {"report", "--last", "--out=again.pdf"}, {"TZ=UTC"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const std::string edited = testing::pdfPageText("again.pdf", 1);
    EXPECT_NE(edited.find("has changed since"), std::string::npos) << edited;
    EXPECT_NE(edited.find("at least 7.2"), std::string::npos) << "a failing row keeps what it was allowed";
    size_t perTime = 0;
    for (size_t at = 0; (at = edited.find("at most 30", at)) != std::string::npos; ++at) ++perTime;
    EXPECT_EQ(perTime, 1u) << "the failing dropout row alone: no rule from a file the test was not judged by";
}

} // namespace
} // namespace qvn
