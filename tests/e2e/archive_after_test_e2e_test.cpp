// The real binary: whole automatic tests on the simulated bench store their
// roll in the archive; key 5 lists, restores and deletes what they stored.
#include "e2e/automatic_test_run.h"
#include "instrument/bench_station.h"
#include "storage/archive_fixture.h"
#include "storage/archive_verdict.h"
#include "storage/archived_files.h"
#include "support/test_station.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qvn {
namespace {

namespace fs = std::filesystem;

// The typed oxide batch K12, coater 45 and roll number 07 run together; each stored copy adds its
// file number as the extension.
constexpr const char* BaseName = "K124507";
// The simulated bus with the scenario file that SetUp writes. It makes a second test of the same
// roll measure something else than the plain simulated bench.
constexpr const char* FixedBench = "sim:fixed.json";
// A cursor key on the first chart of a restored test leads back to the main menu.
constexpr const char* LeaveCharts = "<Right>";

// The list row without its padding; on the screen it is filled with blanks to 80 columns.
const std::string FirstLine = "Ja02/80  02:03  K12 PT7     12  3  0.0014      44 45 2400 07   First";

std::string copyName(int number) { return std::string(BaseName) + "." + std::to_string(number); }

// Rows count from 0, so row 1 is the second line of the dump.
std::string screenRow(const std::string& dump, int row) {
    std::istringstream lines(dump);
    std::string line;
    for (int i = 0; i <= row; ++i) std::getline(lines, line);
    return line;
}

// Keeps the order in which the archive returns its records, which the tests compare as well as the
// names.
std::vector<std::string> operatorsInArchive() {
    std::vector<std::string> names;
    for (const test::StoredRecord& stored : test::archivedRecords())
        names.push_back(stored.record.load(ArchiveField::Operator));
    return names;
}

class ArchiveAfterAutomaticTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running on a station that was never
        // set up.
        ASSERT_EQ(test::initStation(dir.path()), 0);
        test::writeFile("fixed.json", test::fixedRepliesScenario());
    }

    // A whole test of roll K12/45/07 by this operator; the working files it stored.
    std::map<std::string, std::string> testRoll(const std::string& operatorName, const std::string& bus = "sim") {
        test::RollFields roll;
        roll.operatorName = operatorName;
        const auto run = test::runHeadless(dir.path(), test::automaticTestKeys(roll) + "7", bus);
        // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and so
        // do not compile in a function that returns one.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return test::archivedWorkingFiles();
    }

    // Spoils the working files, so that a restore shows in them.
    void spoilWorkingFiles() {
        // After this, a later comparison with the stored contents can succeed only if the program
        // wrote every one of these files again.
        for (const ArchivedFile& archived : ArchivedFiles) test::writeFile(archived.workingFile, "spoilt\n");
    }

    test::ScopedStationDirectory dir;
};

TEST_F(ArchiveAfterAutomaticTest, AWholeTestStoresOneRecordAndThirteenCopiesThatKeyFiveLists) {
    const auto run = test::runHeadless(dir.path(), test::automaticTestKeys() + "5<Esc>7");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const auto records = test::archivedRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].record.load(ArchiveField::OxideBatch), "K12");
    EXPECT_EQ(records[0].record.load(ArchiveField::RollNumber), "07");
    EXPECT_EQ(records[0].files.size(), StoredFilesPerTest);
    for (const ArchivedFile& archived : ArchivedFiles) {
        ASSERT_TRUE(fs::exists(copyName(archived.number))) << copyName(archived.number);
        // Compared with the working file as the run left it, so a copy filed under the wrong
        // number shows up here.
        EXPECT_EQ(test::readFile(copyName(archived.number)), test::readFile(archived.workingFile)) << archived.workingFile;
    }
    // The copies' numbers are not consecutive; 4 is not among them.
    EXPECT_FALSE(fs::exists(copyName(4)));
    EXPECT_NE(test::readFile("recovery.log"), "");

    // Dump after the restart: the main menu, then the list as it waits for Esc.
    const std::string list = test::readFile(test::dumpPath(test::keyCount(test::automaticTestKeys()) + 2, "txt"));
    EXPECT_TRUE(screenRow(list, 1).starts_with("DATE:    TIME:  OX#:PT:     BS: RL:THK:       V: CT: SZ:  RL#: OPTR:"));
    EXPECT_EQ(screenRow(list, 2), FirstLine + std::string(80 - FirstLine.size(), ' '));
    // An empty row under the first record shows that the list holds that one only.
    EXPECT_EQ(screenRow(list, 3), std::string(80, ' '));
}

TEST_F(ArchiveAfterAutomaticTest, TwoTestsOfTheSameRollEachRestoreTheirOwnFiles) {
    const auto first = testRoll("First");
    const auto second = testRoll("Second", FixedBench);
    // Both tests carry the same roll, so only differing measurements can show which record a
    // restore took. If they were equal, the comparisons below would prove nothing.
    ASSERT_NE(first.at("frline.qvn"), second.at("frline.qvn")) << "the two tests measured differently";
    EXPECT_EQ(operatorsInArchive(), (std::vector<std::string>{"First", "Second"}));

    spoilWorkingFiles();
    // 5 opens the list, Enter takes the selected first record, y confirms the restore, the cursor
    // key leaves the charts and 7 ends the program.
    auto run = test::runHeadless(dir.path(), std::string("5<Enter>y") + LeaveCharts + "7");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(test::archivedWorkingFiles(), first) << "byte for byte";
    // The dumps run menu, list, prompt, chart, so the fourth is the first chart.
    EXPECT_TRUE(fs::exists(test::dumpPath(4, "png"))) << "the charts of the restored test";

    spoilWorkingFiles();
    // One Down moves the selection from the first record to the second; the rest of the keys are
    // the same as before.
    run = test::runHeadless(dir.path(), std::string("5<Down><Enter>y") + LeaveCharts + "7");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(test::archivedWorkingFiles(), second) << "byte for byte";
}

// The key script for one selection, and the operator whose record has to survive it.
struct DeleteCase {
    const char* name;
    const char* keys;
    const char* remaining;
};

class ArchiveDeleteAfterTwoTests : public ArchiveAfterAutomaticTest,
                                   public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(ArchiveDeleteAfterTwoTests, DDeletesTheSelectedRecordOnlyAndTheCopiesStay) {
    testRoll("First");
    const auto second = testRoll("Second", FixedBench);
    const auto run = test::runHeadless(dir.path(), GetParam().keys);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Comparing the whole list catches both a wrong record deleted and more than one deleted.
    EXPECT_EQ(operatorsInArchive(), std::vector<std::string>{GetParam().remaining});
    // Both tests share a base name, so the second run's copies replaced the first's. Whichever
    // record is deleted, the files on disk must therefore still equal the second test's.
    for (const ArchivedFile& archived : ArchivedFiles)
        EXPECT_EQ(test::readFile(copyName(archived.number)), second.at(archived.workingFile)) << archived.workingFile;
}

INSTANTIATE_TEST_SUITE_P(Selections, ArchiveDeleteAfterTwoTests,
                         ::testing::Values(DeleteCase{"First", "5<Enter>d7", "Second"},
                                           DeleteCase{"Second", "5<Down><Enter>d7", "First"}), test::CaseName{});

// Sets only the four values the naming cases vary; the other fields keep the defaults of
// RollFields.
test::RollFields typedRoll(const char* oxideBatch, const char* coater, const char* rollNumber,
                           const char* operatorName) {
    test::RollFields roll;
    roll.oxideBatch = oxideBatch;
    roll.coater = coater;
    roll.rollNumber = rollNumber;
    roll.operatorName = operatorName;
    return roll;
}

// The values typed for a roll, with the base name of the copies and the operator name expected
// from them.
struct NamingCase {
    const char* name;
    test::RollFields roll;
    std::string baseName;
    std::string storedOperator;
};

class ArchiveNaming : public ArchiveAfterAutomaticTest, public ::testing::WithParamInterface<NamingCase> {};

TEST_P(ArchiveNaming, TheTypedValuesNameTheCopiesAndFillTheRecord) {
    const NamingCase& c = GetParam();
    const auto run = test::runHeadless(dir.path(), test::automaticTestKeys(c.roll) + "7");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const ArchivedFile& archived : ArchivedFiles) {
        const std::string copy = c.baseName + "." + std::to_string(archived.number);
        ASSERT_TRUE(fs::exists(copy)) << copy;
        EXPECT_EQ(test::readFile(copy), test::readFile(archived.workingFile)) << copy;
    }
    // The record's operator is checked apart from the file names, since the operator has no part
    // in the base name.
    EXPECT_EQ(operatorsInArchive(), std::vector<std::string>{c.storedOperator});
}

// "K 2", "3" and "4" make four pieces, K, 2, 3 and 4, because the blank splits the batch. The
// first three give K23 and the 4 is lost, whereas without the blank K2, 3 and 4 give K234. The
// long operator name is cut from "Bartholomew Jo" to "Bartholome" in the record.
INSTANTIATE_TEST_SUITE_P(
    Values, ArchiveNaming,
    ::testing::Values(NamingCase{"Plain", typedRoll("K2", "3", "4", "Smith"), "K234", "Smith"},
                      // Only the first three pieces count.
                      NamingCase{"InnerBlank", typedRoll("K 2", "3", "4", "Smith"), "K23", "Smith"},
                      // Fourteen characters keep their first ten in the record.
                      NamingCase{"LongOperator", typedRoll("K12", "45", "07", "Bartholomew Jo"), "K124507",
                                 "Bartholome"}), test::CaseName{});

} // namespace
} // namespace qvn
