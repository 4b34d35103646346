// The archive through the real program: init builds the archive file, key 5
// lists a stored test, Enter y restores it and shows its charts, d deletes it.
#include "e2e/station_run.h"
#include "storage/archive_fixture.h"
#include "storage/archived_files.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <map>

namespace qvn {
namespace {

using test::rollHeader;

const std::vector<std::string> Headless{"--display=headless", "--clock=virtual", "--dump=dumps"};

std::vector<std::string> withKeys(const std::string& keys) {
    auto args = Headless;
    args.push_back("--keys=" + keys);
    return args;
}

std::map<std::string, std::string> workingFiles() {
    std::map<std::string, std::string> out;
    for (const ArchivedFile& archived : ArchivedFiles) out[archived.workingFile] = test::readFile(archived.workingFile);
    return out;
}

class ArchiveEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(test::initStation(dir.path()), 0);
        ASSERT_TRUE(std::filesystem::exists("oxfile"));
        // Until the automatic sequence runs in this tree, the test is stored in-process.
        auto station = test::makeTestStation();
        test::storeFinishedTest(*station, rollHeader("K12", "45", "07", "First"), "first");
        stored = workingFiles();
    }

    std::string dumpText(int number) {
        char name[32];
        std::snprintf(name, sizeof name, "dumps/%04d.txt", number);
        return test::readFile(name);
    }

    test::ScopedStationDirectory dir;
    std::map<std::string, std::string> stored;
};

TEST_F(ArchiveEndToEnd, KeyFiveListsTheTestAndEnterYRestoresItWithItsCharts) {
    for (const ArchivedFile& archived : ArchivedFiles) test::writeFile(archived.workingFile, "spoilt\n");
    auto run = test::runStation(dir.path(), withKeys("5<Enter>yx7"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Dumps: 1 the main menu, 2 the list, 3 the prompt, 4 the first chart, 5 the menu again.
    const std::string list = dumpText(2);
    EXPECT_NE(list.find("DATE:    TIME:  OX#:PT:"), std::string::npos) << list;
    EXPECT_NE(list.find("Ja02/80  02:03  K12 PT7     12  3  0.0014      44 45 2400 07   First"), std::string::npos)
        << list;
    EXPECT_NE(dumpText(3).find("Is This The Role You Wish To Review (y=yes,n=no)?"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists("dumps/0004.png")) << "the charts of the restored test";
    EXPECT_EQ(workingFiles(), stored) << "byte for byte";
}

TEST_F(ArchiveEndToEnd, DeleteRemovesTheRecordAndKeepsTheCopies) {
    auto run = test::runStation(dir.path(), withKeys("5<Enter>d7"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(test::archivedRecords().empty());
    for (const ArchivedFile& archived : ArchivedFiles)
        EXPECT_EQ(test::readFile("K124507." + std::to_string(archived.number)), stored.at(archived.workingFile));
}

} // namespace
} // namespace qvn
