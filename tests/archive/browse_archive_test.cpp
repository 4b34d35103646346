/*
 * Runs the archive list with scripted keys and checks the resulting screen cell by cell. Row 1
 * holds the heading, rows 2 to 22 the 21 list positions, row 23 a message when the archive cannot
 * be read, and row 24 the help line. The bar is a matter of attributes alone: 0x70 where it
 * stands, 0x0F on rows it has left, 0x07 on rows it never touched. A run whose keys do not end the
 * browse gives no outcome, and its station is kept for reading the screen.
 */
#include "archive/browse_archive.h"

#include "archive/archive_screen.h"
#include "storage/archive_file.h"
#include "storage/archive_fixture.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace qvn {
namespace {

using test::rollHeader;

// A text as it stands on a cleared row from column 0.
std::string padded(std::string text) {
    text.resize(80, ' ');
    return text;
}

// The list line of rollHeader(batch, "45", "07", op), column by column.
std::string listLine(const std::string& batch, const std::string& op = "Smith") {
    std::string ox = batch, name = op;
    ox.resize(4, ' ');
    name.resize(10, ' ');
    return "Ja02/80  02:03  " + ox + "PT7     12  3  0.0014      44 45 2400 07   " + name + "       ";
}

std::string blankRow() { return std::string(80, ' '); }

class BrowseArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { test::installArchive(); }

    std::optional<Outcome> browse(const std::string& keys) {
        station = test::makeTestStation({.keys = keys});
        station->console().pushScreen(); // the main menu's screen
        return test::runUntilKeysAreUsed(*station, browseArchive);
    }

    std::string row(int r) const { return test::screenRow(*station, r); }
    uint8_t attribute(int r, int c = 0) const { return test::attributeAt(*station, r, c); }

    test::ScopedStationDirectory dir;
    std::unique_ptr<Station> station;
};

TEST_F(BrowseArchiveTest, AnArchiveOutOfReachSaysSoBelowTheEmptyList) {
    // An archive that can be read but is empty comes first, so that the text found later on row 23
    // is due to the refused open.
    EXPECT_EQ(browse(""), std::nullopt);
    EXPECT_EQ(row(23), blankRow()) << "nothing below a list that could be read";
    station = test::makeTestStation();
    auto backend = std::make_unique<test::RefusingBackend>();
    backend->refuseDescribe = IsamUnreachable;
    station->isam().setBackend(std::move(backend));
    station->console().pushScreen();
    EXPECT_EQ(test::runUntilKeysAreUsed(*station, browseArchive), std::nullopt);
    EXPECT_EQ(row(2), blankRow());
    EXPECT_EQ(row(23).find(ListUnreachableText), 13u) << row(23);
}

TEST_F(BrowseArchiveTest, AnArchiveFileThatCannotBeReadSaysSoInsteadOfAnEmptyList) {
    // A file that is no archive, a storage failure and a denied permission all give the same text,
    // which differs from the one for an archive out of reach.
    for (int error : {static_cast<int>(IsamBadFile), static_cast<int>(IsamStorageFailure), EACCES}) {
        station = test::makeTestStation();
        auto backend = std::make_unique<test::RefusingBackend>();
        backend->refuseDescribe = error;
        station->isam().setBackend(std::move(backend));
        station->console().pushScreen();
        EXPECT_EQ(test::runUntilKeysAreUsed(*station, browseArchive), std::nullopt);
        EXPECT_EQ(row(23).find(ListUnreadableText), 11u) << "error " << error << ": " << row(23);
    }
    // Without the file there is nothing to report: the list is simply empty, with no message below
    // it.
    std::filesystem::remove(ArchiveFileName);
    EXPECT_EQ(browse(""), std::nullopt);
    EXPECT_EQ(row(23), blankRow()) << "no archive file is an empty archive";
}

TEST_F(BrowseArchiveTest, EmptyArchiveShowsHeadingHelpLineAndTheBar) {
    EXPECT_EQ(browse(""), std::nullopt);
    EXPECT_EQ(row(1), padded(ListHeading));
    std::string help = std::string(ListHelpLine).substr(0, 80);
    // The key names in the help line are drawn over it: in the PC character set these bytes are
    // the up and down arrows, then an arrow, a line and a corner that form the Enter sign. Those
    // cells have attribute 0x1A, and the columns checked beside them 0x0A.
    help.replace(0, 2, "\x18\x19");
    help.replace(26, 3, "\x1B\xC4\xD9");
    help.replace(57, 3, "Esc");
    EXPECT_EQ(row(24), help);
    for (int col : {0, 1, 26, 27, 28, 57, 58, 59}) EXPECT_EQ(attribute(24, col), 0x1A) << col;
    for (int col : {2, 25, 29, 56, 60, 79}) EXPECT_EQ(attribute(24, col), 0x0A) << col;
    EXPECT_EQ(attribute(1, 0), 0x0A);
    EXPECT_EQ(row(2), blankRow());
    EXPECT_EQ(attribute(2), 0x70);
    EXPECT_EQ(attribute(3), 0x07);
    EXPECT_EQ(station->display().text.character(0, 0), 0xD5) << "the style-2 frame";
}

TEST_F(BrowseArchiveTest, ListsTestsInKeyOrderInTheirColumnsAndSkipsShortDates) {
    test::addArchiveRecord(rollHeader("K3", "45", "07"));
    test::addArchiveRecord(rollHeader("K1", "45", "07", "First"));
    // K0 would sort before K1, so finding K1 on row 2 shows that the record was left out and took
    // no empty row.
    HeaderFile noDate = rollHeader("K0", "45", "07");
    noDate.dateItem = "Ja";
    test::addArchiveRecord(noDate);
    test::addArchiveRecord(rollHeader("K2", "45", "07"));
    // Added last, but its key puts it among the K1 records, behind the one stored earlier.
    test::addArchiveRecord(rollHeader("K1", "45", "07", "Second"));
    browse("");
    EXPECT_EQ(row(2), listLine("K1", "First"));
    EXPECT_EQ(row(3), listLine("K1", "Second"));
    EXPECT_EQ(row(4), listLine("K2"));
    EXPECT_EQ(row(5), listLine("K3"));
    EXPECT_EQ(row(6), blankRow());
    EXPECT_EQ(attribute(2), 0x70) << "the lines keep the cells' attributes";
    EXPECT_EQ(attribute(3), 0x07);
}

TEST_F(BrowseArchiveTest, BarLeavesThePassedRowsIn0FAndStopsAtTheEnds) {
    test::addArchiveRecord(rollHeader("K1", "45", "07"));
    // The first Up has no effect at the top. The bar then goes from row 2 to 3 and 4 and back to
    // 3, so rows 2 and 4 keep 0x0F and row 5 was never reached.
    browse("<Up><Down><Down><Up>");
    EXPECT_EQ(attribute(2), 0x0F);
    EXPECT_EQ(attribute(3, 79), 0x70);
    EXPECT_EQ(attribute(4), 0x0F);
    EXPECT_EQ(attribute(5), 0x07) << "rows never touched keep 07h";
    int r, c;
    station->console().getCursor(r, c, 0);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(c, 0);

    std::string downs;
    // Twenty steps take the bar from row 2 to row 22; the other five must change nothing.
    for (int i = 0; i < 25; ++i) downs += "<Down>";
    browse(downs);
    EXPECT_EQ(attribute(22), 0x70) << "the bar reaches every position, listed or not";
    EXPECT_EQ(attribute(21), 0x0F);
    EXPECT_EQ(row(2), listLine("K1")) << "a short list does not scroll";
}

TEST_F(BrowseArchiveTest, ListScrollsWithTheBarBeyondTheTwentyFirstTest) {
    // Batches A00 to A24 make 25 tests, four more than the 21 rows can show.
    for (int i = 0; i < 25; ++i) {
        char batch[8];
        std::snprintf(batch, sizeof batch, "A%02d", i);
        test::addArchiveRecord(rollHeader(batch, "45", "07"));
    }
    std::string keys;
    for (int i = 0; i < 30; ++i) keys += "<Down>";
    browse(keys);
    EXPECT_EQ(row(22), listLine("A24")) << "the last test is reachable";
    // With A24 on row 22, the 20 rows above it begin at A04.
    EXPECT_EQ(row(2), listLine("A04"));
    EXPECT_EQ(attribute(22), 0x70);

    // Appended to the Downs, so the new run goes to the end and back; the spare Ups at the top
    // have no effect.
    for (int i = 0; i < 30; ++i) keys += "<Up>";
    browse(keys);
    EXPECT_EQ(row(2), listLine("A00"));
    EXPECT_EQ(row(22), listLine("A20"));
    EXPECT_EQ(attribute(2), 0x70);
}

TEST_F(BrowseArchiveTest, EscEndsTheBrowseWithTheScreenCleared) {
    test::addArchiveRecord(rollHeader("K1", "45", "07"));
    EXPECT_EQ(browse("<Esc>"), Outcome::ShowMenu);
    for (int r = 0; r < 25; ++r) EXPECT_EQ(row(r), blankRow());
    EXPECT_EQ(station->console().screenStack().size(), 0);
    // Two opens in a row should get handles 0 and 1. Had the browse kept its handle, the second
    // one would be 2.
    EXPECT_GE(station->isam().isopen(ArchiveFileName, BrowseOpenMode), 0);
    EXPECT_EQ(station->isam().isopen(ArchiveFileName, BrowseOpenMode), 1) << "the list's handle was closed";
}

} // namespace
} // namespace qvn
