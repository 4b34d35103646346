// An archive from before verdicts, in either backend: its records keep the
// thirteen working files and nothing else. The real binary lists them,
// reviews them with "Verdict: NOT JUDGED" and restores their files.
#include "e2e/station_run.h"
#include "storage/archive_fixture.h"
#include "storage/archived_files.h"
#include "support/postgres_test_cluster.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qvn {
namespace {

// One archive backend to run the test on; plant picks the PostgreSQL database, otherwise the
// station uses its default archive.
struct Backend {
    const char* name;
    bool plant;
};

void PrintTo(const Backend& b, std::ostream* os) { *os << b.name; }

// Rows count from 0, as in the expectations below.
std::string screenRow(const std::string& dump, int row) {
    std::istringstream lines(dump);
    std::string line;
    for (int i = 0; i <= row; ++i) std::getline(lines, line);
    return line;
}

class ArchiveBeforeVerdicts : public ::testing::TestWithParam<Backend> {};

TEST_P(ArchiveBeforeVerdicts, ListsReviewsAsNotJudgedAndRestoresItsRecords) {
    test::ScopedStationDirectory dir;
    std::string archive;
    // Without plant the archive name stays empty and no --archive option is passed. With it, init,
    // the added record and the run must all get the same name, or the run would look in another
    // archive.
    if (GetParam().plant) {
        QVN_SKIP_WITHOUT_POSTGRES();
        archive = test::testDatabaseFor(dir.path());
        ASSERT_FALSE(archive.empty());
    }
    std::vector<std::string> initArgs{"--trace=trace.jsonl", "init"};
    if (!archive.empty()) initArgs.push_back("--archive=" + archive);
    ASSERT_EQ(test::runStation(dir.path(), initArgs).exitCode, 0);

    // The record as a station before verdicts stored it: its thirteen files alone.
    std::vector<StoredFile> files;
    // Each file's content depends on its own name, so a restore that swapped two files would be
    // noticed.
    for (const ArchivedFile& archived : ArchivedFiles)
        files.push_back({archived.number, test::finishedTestContent(archived.workingFile, "old")});
    // Written straight into the archive with no verdict, and the working files are left alone.
    test::addArchiveRecord(test::rollHeader("K12", "45", "07", "Older"), files, archive);

    // 5 lists, Enter opens the prompt, y restores, Right leaves the charts and 7 ends the run. The
    // second dump is therefore the list and the third the prompt.
    std::vector<std::string> args{"--display=headless", "--clock=virtual", "--dump=d", "--keys=5<Enter>y<Right>7"};
    if (!archive.empty()) args.push_back("--archive=" + archive);
    const auto run = test::runStation(dir.path(), args);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    EXPECT_NE(screenRow(test::readFile("d/0002.txt"), 2).find("K12"), std::string::npos) << "listed";
    const std::string prompt = test::readFile("d/0003.txt");
    EXPECT_NE(screenRow(prompt, 12).find("Older"), std::string::npos) << prompt;
    // The expected text is 19 characters long; what follows it in the row is not compared.
    EXPECT_EQ(screenRow(prompt, 20).substr(0, 19), "Verdict: NOT JUDGED") << prompt;
    // The test itself put these contents only into the archive, so finding them in the working
    // files shows that the restore wrote them.
    for (const ArchivedFile& archived : ArchivedFiles)
        EXPECT_EQ(test::readFile(archived.workingFile), test::finishedTestContent(archived.workingFile, "old"))
            << archived.workingFile;
}

INSTANTIATE_TEST_SUITE_P(Backends, ArchiveBeforeVerdicts,
                         ::testing::Values(Backend{"Sqlite", false}, Backend{"Postgres", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qvn
