/*
 * Follows the mark file beside a test's header through being set, set again, removed and removed
 * again, and checks that a mark which cannot be created is reported.
 */
#include "results/incomplete_test_mark.h"

#include "support/test_station.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qvn {
namespace {

TEST(IncompleteTestMark, StandsBesideTheHeaderFromTheMarkUntilTheTestIsComplete) {
    test::ScopedStationDirectory dir;
    EXPECT_FALSE(testMarkedIncomplete("frhead.qvn"));
    ASSERT_TRUE(markTestIncomplete("frhead.qvn"));
    EXPECT_TRUE(std::filesystem::exists("frhead.qvn.incomplete"));
    EXPECT_TRUE(testMarkedIncomplete("frhead.qvn"));
    EXPECT_FALSE(testMarkedIncomplete("thdhd.qvn")) << "each header has its own mark";
    ASSERT_TRUE(markTestIncomplete("frhead.qvn")) << "marking twice is harmless";
    ASSERT_TRUE(markTestComplete("frhead.qvn"));
    EXPECT_FALSE(testMarkedIncomplete("frhead.qvn"));
    EXPECT_TRUE(markTestComplete("frhead.qvn")) << "a test without the mark is complete already";
}

TEST(IncompleteTestMark, AMarkThatCannotBePutDownSaysSo) {
    test::ScopedStationDirectory dir;
    // The folder does not exist, and marking must fail instead of passing silently.
    EXPECT_FALSE(markTestIncomplete("gone/frhead.qvn"));
}

TEST(IncompleteTestMark, ALinkInPlaceOfTheMarkMakesNoFileWhereItPoints) {
    test::ScopedStationDirectory dir;
    // The link's target does not exist, so opening the mark for writing through the link would
    // create elsewhere.txt. Marking has to refuse the link instead of following it.
    std::filesystem::create_symlink("elsewhere.txt", "frhead.qvn.incomplete");
    EXPECT_FALSE(markTestIncomplete("frhead.qvn"));
    EXPECT_FALSE(std::filesystem::exists("elsewhere.txt"));
}

} // namespace
} // namespace qvn
