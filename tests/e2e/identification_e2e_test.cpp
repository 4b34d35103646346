// The real binary, headless: the roll identification from main-menu key 9,
// its header file and its screen dump.
#include "e2e/station_run.h"
#include "shell/title_box.h"
#include "support/expected_identification_screen.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace qvn {
namespace {

// One key in the text of --keys, though seven characters long; the tests join it with plain
// characters, each of which is a key of its own.
const std::string Enter = "<Enter>";
// The start picture is shown for three seconds before the menu.
constexpr std::string_view StartPlusPicture = "Wed Jan 02 02:03:58 1980";

// The virtual clock and the fixed start time make the date and time lines of the header
// predictable: the default start gives Ja02/80 and 02:03. The dumps go to the folder d, where
// dumpName looks for them.
std::vector<std::string> headless(const std::string& keys,
                                  const std::string& startTime = "1980-01-02T02:03:55") {
    return {"--display=headless", "--clock=virtual", "--dump=d", "--start-time=" + startTime,
            "--keys=" + keys};
}

// TZ=UTC keeps the zone of the machine out of the times that the tests compare.
test::StationRun run(const test::ScopedStationDirectory& dir, const std::string& keys,
                     const std::string& startTime = "1980-01-02T02:03:55") {
    return test::runStation(dir.path(), headless(keys, startTime), {"TZ=UTC"});
}

// Counts keys, not characters: repeat(Enter, 10) is 70 characters but ten key presses. An n of 0
// gives an empty string.
std::string repeat(const std::string& key, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += key;
    return out;
}

// The number is padded to four digits, so dumpName(12, "txt") gives d/0012.txt, relative to the
// current directory.
std::string dumpName(int number, const char* extension) {
    char name[32];
    std::snprintf(name, sizeof name, "d/%04d.%s", number, extension);
    return name;
}

TEST(IdentificationRun, NineThenTheTenFieldsAndSWriteTheTwelveHeaderLines) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    // Ten Enters close the ten fields, the eighth left empty; s then writes the header and 7 ends
    // the program. The expected text shows xyz stored in capitals, 0.5 mil kept in small letters,
    // and AB12 filled with blanks to eight characters.
    auto r = run(dir, "9AB12<Enter>xyz<Enter>12<Enter>-3<Enter>0.5 mil<Enter>42<Enter>C7<Enter>"
                      "<Enter>R001<Enter>JONES<Enter>s7");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(test::readFile("frhead.qvn"), "Ja02/80\n02:03\nAB12    \nXYZ     \n12 \n-3\n0.5 mil    \n42\n"
                                            "C7 \n\nR001\nJONES         \n");
    // The header alone would also be there if the test had stopped just after writing it; the
    // restart in the trace shows that the sequence ran through.
    bool restarted = false;
    for (const auto& line : r.traceLines)
        restarted = restarted || line.find("\"warmRestart\"") != std::string::npos;
    EXPECT_TRUE(restarted) << "the automatic test ran to its restart";
}

// The keys left at a warm restart travel to the restarted program: an arrow
// still moves on to the next field and F1 (no character) still types nothing.
TEST(IdentificationRun, ArrowsAndF1CarriedAcrossAWarmRestartArriveAsKeys) {
    // Down closes the first field and the first of the nine Enters closes the second, which leaves
    // eight empty: 1 + 1 + 8 = 10. If F1 typed something, the second line would not be XYZ.
    const std::string fields = "9AB12<Down>xy<F1>z" + repeat(Enter, 9) + "s7";
    const std::string expected = "AB12    \nXYZ     \n" + std::string(8, '\n');
    for (const std::string restart : {"", "6"}) {
        test::ScopedStationDirectory dir;
        ASSERT_EQ(test::initStation(dir.path()), 0);
        auto r = run(dir, restart + fields);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const std::string header = test::readFile("frhead.qvn");
        // The date and time lines come first; the restart moves the clock on.
        const size_t fieldsStart = header.find('\n', header.find('\n') + 1) + 1;
        EXPECT_EQ(header.substr(fieldsStart), expected) << (restart.empty() ? "without" : "after") << " a restart";
    }
}

// The three seconds of the start picture move the clock from 23:59:30 to 23:59:33, still in the
// old year, so the header must show 23:59 and the two-digit year 99.
TEST(IdentificationRun, TheLastMinuteOfAYearEndingInNinetyNine) {
    test::ScopedStationDirectory dir;
    auto r = run(dir, "9" + repeat(Enter, 10) + "s7", "2099-12-31T23:59:30");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(test::readFile("frhead.qvn"), "De31/99\n23:59\n" + std::string(10, '\n'));
}

TEST(IdentificationRun, AValueFromTheFirstVisitIsStoredAgainWhenPassedWithEnter) {
    test::ScopedStationDirectory dir;
    // The b goes back to the main menu and the second 9 opens the same fields again. Nothing is
    // typed there, so AB12 in the header can come only from the first visit.
    auto r = run(dir, "9AB12" + repeat(Enter, 10) + "b" + "9" + repeat(Enter, 10) + "s7");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(test::readFile("frhead.qvn"), "Ja02/80\n02:03\nAB12    \n" + std::string(9, '\n'));
}

TEST(IdentificationRun, RClearsTheFieldsAndNineEndsTheProgram) {
    test::ScopedStationDirectory dir;
    auto r =
        run(dir, "9AB12" + repeat(Enter, 10) + "r" + repeat(Enter, 10) + "s" + "9" + repeat(Enter, 10) + "9");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(test::readFile("frhead.qvn"), "Ja02/80\n02:03\n" + std::string(10, '\n'));
}

TEST(IdentificationRun, AHeaderThatCannotBeCreatedEndsWithCodeOne) {
    test::ScopedStationDirectory dir;
    // A directory that already bears the name of the header makes creating the file fail, whatever
    // rights the user of the test has.
    std::filesystem::create_directory("frhead.qvn");
    auto r = run(dir, "9" + repeat(Enter, 10) + "s7");
    EXPECT_EQ(r.exitCode, 1);
}

TEST(IdentificationRun, TheDumpMatchesTheScreenCellForCell) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    auto r = run(dir, "9" + repeat(Enter, 10) + "x7");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Dump 1 is the main menu, 2 to 11 the ten fields, 12 the screen asking for s, r or b.
    auto expected =
        test::expectedIdentificationScreen("                  QVN, INC.", QvnOwnerNotice,
                                           "             QUALITY CONTROL TEST", 16, StartPlusPicture);
    // Characters and attributes are compared apart, so a right text in a wrong colour fails on the
    // second file.
    EXPECT_EQ(test::readFile(dumpName(12, "txt")), expected.utf8());
    EXPECT_EQ(test::readFile(dumpName(12, "attr")), expected.attributesHex());
    EXPECT_FALSE(std::filesystem::exists("frhead.qvn"));
}

} // namespace
} // namespace qvn
