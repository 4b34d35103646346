// `qvn-station init` on a new station directory installs the starter master
// sets beside the pictures, and a second init leaves an operator's masters alone.
#include "e2e/station_run.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(StarterMastersInit, InitInstallsBothSetsAndKeepsExistingOnes) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    for (const char* set : {"nb", "wb"})
        for (int k = 1; k <= 14; ++k)
            EXPECT_TRUE(std::filesystem::exists(dir.path() / (set + std::to_string(k) + ".qvn"))) << set << k;
    test::writeFile(dir.path() / "nb1.qvn", "saved by the operator\n");
    ASSERT_EQ(test::initStation(dir.path()), 0);
    EXPECT_EQ(test::readFile(dir.path() / "nb1.qvn"), "saved by the operator\n");
}

} // namespace
} // namespace qvn
