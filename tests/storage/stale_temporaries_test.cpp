/*
 * Puts leftover temporaries and look-alike names side by side in a station directory and checks
 * that removeStaleTemporaries deletes exactly the first group.
 */
#include "storage/stale_temporaries.h"

#include "storage/archive_spool.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qvn {
namespace {

namespace fs = std::filesystem;

TEST(StaleTemporaries, OnlyTheStationsOwnTemporariesGoAndEverythingElseStays) {
    test::ScopedStationDirectory dir;
    // The folder must exist before the loops below can write the spool names into it.
    fs::create_directory(SpoolFolderName);
    // Each name is a station file's name followed by a dot and six letters or digits.
    const std::vector<std::string> stale{"sngrax.qvn.XvGNVb", "frhead.qvn.a1B2c3", "K1C1101.13.MBIYPg",
                                         "K124507.1.zzzzzz", "archive-spool/0001-2-3.test.Qw3rTy"};
    // Near misses: no suffix, a suffix of another length such as "abc", or six characters after a
    // name that is not accepted.
    const std::vector<std::string> kept{"sngrax.qvn",          "frhead.qvn.incomplete", "K124507.1",
                                        "notes.txt.abcdef",    "K124507.4.abcdef",      "oxfile.abcdef",
                                        "archive-spool/0001-2-3.test", "archive-spool/other.txt.abcdef",
                                        "sngrax.qvn.abc",      "qvn-station.lock"};
    for (const auto& name : stale) test::writeFile(name, "x");
    for (const auto& name : kept) test::writeFile(name, "x");
    fs::create_directory("frline.qvn.Abc123"); // not a file of ours

    // The count must match too, so a removal outside both lists would show.
    EXPECT_EQ(removeStaleTemporaries(), static_cast<int>(stale.size()));
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(name)) << name;
    EXPECT_TRUE(fs::is_directory("frline.qvn.Abc123"));
    EXPECT_EQ(removeStaleTemporaries(), 0) << "nothing is left to remove";
}

} // namespace
} // namespace qvn
