/*
 * Writes tests to the spool with spoolTest and reads them back with spooledTests, comparing bytes,
 * files, order and the sentAs mark. Each case runs in its own ScopedStationDirectory and starts
 * from sampleCopy, so a fresh sampleCopy with the same batch serves as the expected value. The
 * last case puts foreign and damaged files beside a whole test to show that the reader passes over
 * them.
 */
#include "storage/archive_spool.h"

#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

ArchiveCopy sampleCopy(const std::string& batch) {
    ArchiveCopy copy;
    copy.record.store(ArchiveField::Date, "Ja02/80");
    copy.record.store(ArchiveField::OxideBatch, batch);
    // Line ends, a zero byte and a file that looks like the format's own tags.
    copy.files = {{1, "1.0\r\n2.0\n"}, {3, std::string("a\0b", 3)}, {14, "end\nfile 2 3\n"}};
    return copy;
}

TEST(ArchiveSpool, KeepsRecordAndFilesByteForByteOldestFirst) {
    test::ScopedStationDirectory dir;
    ASSERT_TRUE(spoolTest(sampleCopy("K1")));
    // The second argument is what comes back as sentAs; K1 is spooled without it and must read
    // back with sentAs empty.
    ASSERT_TRUE(spoolTest(sampleCopy("K2"), 41));
    auto tests = spooledTests();
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_EQ(tests[0].copy.record.bytes(), sampleCopy("K1").record.bytes());
    EXPECT_EQ(tests[0].copy.files, sampleCopy("K1").files);
    EXPECT_FALSE(tests[0].sentAs);
    EXPECT_EQ(tests[1].copy.record.load(ArchiveField::OxideBatch), "K2");
    EXPECT_EQ(tests[1].sentAs, 41);
}

TEST(ArchiveSpool, MarkingASendRewritesTheTestWhole) {
    test::ScopedStationDirectory dir;
    ASSERT_TRUE(spoolTest(sampleCopy("K1")));
    auto tests = spooledTests();
    ASSERT_TRUE(markSpooledTestSent(tests[0], 7));
    // The spool is read afresh, so the mark must have reached the disk, and a count of one shows
    // that the marked test replaced the old one.
    auto again = spooledTests();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].sentAs, 7);
    EXPECT_EQ(again[0].copy.files, sampleCopy("K1").files);
}

TEST(ArchiveSpool, LeavesAloneWhatIsNotAWholeSpooledTest) {
    test::ScopedStationDirectory dir;
    auto path = spoolTest(sampleCopy("K1"));
    ASSERT_TRUE(path);
    const std::string whole = test::readFile(*path);
    // The last four bytes are cut off, so the file has the right ending in its name but not the
    // whole content.
    test::writeFile(std::string(SpoolFolderName) + "/torn.test", whole.substr(0, whole.size() - 4));
    test::writeFile(std::string(SpoolFolderName) + "/x.test.Ab12Cd", whole); // a write that never finished
    test::writeFile(std::string(SpoolFolderName) + "/notes.txt", "service notes\n");
    EXPECT_EQ(spooledTests().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(std::string(SpoolFolderName) + "/torn.test")) << "never deleted";
}

} // namespace
} // namespace qvn
