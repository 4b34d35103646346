/*
 * Plays keys into the browse to check the question asked about a selected test: n returns to the
 * list, d or D deletes the record, and x ends the browse. Records are added straight to the
 * archive, without a store, and differ in batch or operator so that the right one can be
 * recognised. The tests then read the screen of the station that ran last, or the records left in
 * the archive.
 */
#include "archive/archive_review.h"

#include "archive/archive_screen.h"
#include "archive/browse_archive.h"
#include "storage/archive_fixture.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

using test::rollHeader;

// A text as it stands on a cleared row from column 0.
std::string padded(std::string text) {
    // Fills up to the 80 columns of a screen row, since row() returns the blanks too.
    text.resize(80, ' ');
    return text;
}

class ReviewTest : public ::testing::Test {
protected:
    void SetUp() override { test::installArchive(); }

    std::optional<Outcome> browse(const std::string& keys) {
        // The station is kept so that its screen can be read after the run; the next browse
        // replaces it, and the bar starts on the first line again.
        station = test::makeTestStation({.keys = keys});
        station->console().pushScreen();
        return test::runUntilKeysAreUsed(*station, browseArchive);
    }

    std::vector<std::string> operators() {
        std::vector<std::string> out;
        // The operator tells apart records whose keys are equal.
        for (const auto& r : test::archivedRecords()) out.push_back(r.record.load(ArchiveField::Operator));
        return out;
    }

    std::string row(int r) const { return test::screenRow(*station, r); }

    test::ScopedStationDirectory dir;
    std::unique_ptr<Station> station;
};

TEST_F(ReviewTest, PromptShowsTheSelectedLineAndTheQuestions) {
    test::addArchiveRecord(rollHeader("K1", "45", "07", "First"));
    test::addArchiveRecord(rollHeader("K2", "45", "07", "Second"));
    EXPECT_EQ(browse("<Down><Enter>"), std::nullopt);
    EXPECT_EQ(row(10), padded(ReviewHeading));
    // Row 12 repeats the list line in the list's own columns: the batch from 16, the operator from
    // 63.
    EXPECT_EQ(row(12).substr(16, 4), "K2  ");
    EXPECT_EQ(row(12).substr(63, 6), "Second");
    EXPECT_EQ(row(16).substr(15, 49), ReviewQuestion);
    EXPECT_EQ(row(18).substr(15, 32), DeleteHint);
    EXPECT_EQ(row(18).substr(49, 27), ReportHint) << "the report's key beside it, on its row";
    EXPECT_EQ(test::attributeAt(*station, 16, 15), 0x0A);
    EXPECT_EQ(test::attributeAt(*station, 12, 0), 0x07);
}

TEST_F(ReviewTest, NoShowsTheListAgainWithTheBarWhereItWas) {
    test::addArchiveRecord(rollHeader("K1", "45", "07", "First"));
    test::addArchiveRecord(rollHeader("K2", "45", "07", "Second"));
    EXPECT_EQ(browse("<Down><Enter>n"), std::nullopt);
    EXPECT_EQ(row(1), padded(ListHeading));
    EXPECT_EQ(row(2).substr(63, 5), "First");
    EXPECT_EQ(row(3).substr(63, 6), "Second");
    // The list starts on row 2, so the second test is on row 3, and 0x70 there is the bar.
    EXPECT_EQ(test::attributeAt(*station, 3, 0), 0x70);
    EXPECT_EQ(browse("<Down><Enter>n<Esc>"), Outcome::ShowMenu);
    EXPECT_EQ(station->console().screenStack().size(), 0) << "the screens saved and restored stay paired";
}

TEST_F(ReviewTest, OtherKeyEndsTheBrowse) {
    test::addArchiveRecord(rollHeader("K1", "45", "07"));
    EXPECT_EQ(browse("<Enter>x"), Outcome::ShowMenu);
    // Row 12 held the selected line; blank now, it shows that the question was cleared away.
    EXPECT_EQ(row(12), std::string(80, ' '));
}

TEST_F(ReviewTest, DeleteRemovesTheSelectedRecordAmongEqualKeys) {
    for (const char* op : {"One", "Two", "Three"}) test::addArchiveRecord(rollHeader("K1", "45", "07", op));
    test::addArchiveRecord(rollHeader("K12", "45", "07", "Other"));
    // One step down is \"Two\". A delete that went by the key alone could hit \"One\", the first
    // record with that key.
    EXPECT_EQ(browse("<Down><Enter>d"), Outcome::ShowMenu);
    EXPECT_EQ(operators(), (std::vector<std::string>{"One", "Three", "Other"}));
    // K12 sorts after the two K1 records left, so two steps down reach it; D works like d.
    EXPECT_EQ(browse("<Down><Down><Enter>D"), Outcome::ShowMenu);
    EXPECT_EQ(operators(), (std::vector<std::string>{"One", "Three"})) << "K12 is not taken for K1";
}

TEST_F(ReviewTest, DeleteOfAnEmptyPositionShowsTheListAgain) {
    test::addArchiveRecord(rollHeader("K1", "45", "07", "One"));
    // With one test on row 2, two steps put the bar on row 4, where there is nothing to delete.
    EXPECT_EQ(browse("<Down><Down><Enter>d"), std::nullopt);
    EXPECT_EQ(row(1), padded(ListHeading));
    EXPECT_EQ(row(2).substr(63, 3), "One");
    EXPECT_EQ(test::attributeAt(*station, 4, 0), 0x70);
    EXPECT_EQ(operators(), std::vector<std::string>{"One"});
}

} // namespace
} // namespace qvn
