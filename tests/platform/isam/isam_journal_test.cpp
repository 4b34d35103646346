#include "platform/isam/isam_journal.h"

#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <regex>

namespace qvn {
namespace {

TEST(IsamJournal, OpensOnlyAnExistingLog) {
    test::ScopedStationDirectory dir;
    IsamJournal journal;
    EXPECT_EQ(journal.open("recovery.log"), ENOENT);
    EXPECT_FALSE(journal.isOpen());
    EXPECT_NE(journal.begin(), 0) << "nothing is written without an open log";
}

TEST(IsamJournal, ALinkInPlaceOfTheLogIsNotWrittenThrough) {
    test::ScopedStationDirectory dir;
    test::writeFile("notes.txt", "the operator's\n");
    std::filesystem::create_symlink("notes.txt", "recovery.log");
    IsamJournal journal;
    EXPECT_EQ(journal.open("recovery.log"), ELOOP);
    EXPECT_EQ(test::readFile("notes.txt"), "the operator's\n");
}

TEST(IsamJournal, AppendsOneStampedLineAStep) {
    test::ScopedStationDirectory dir;
    test::writeFile("recovery.log", "");
    IsamJournal journal;
    ASSERT_EQ(journal.open("recovery.log"), 0);
    EXPECT_EQ(journal.begin(), 0);
    EXPECT_EQ(journal.write("oxfile", 7, std::string("A\0\xff", 3)), 0);
    EXPECT_EQ(journal.commit(), 0);
    journal.close();
    const std::regex lines(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z \d+ BEGIN
\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z \d+ WRITE oxfile 7 4100ff
\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z \d+ COMMIT
)");
    EXPECT_TRUE(std::regex_match(test::readFile("recovery.log"), lines)) << test::readFile("recovery.log");
}

} // namespace
} // namespace qvn
