/*
 * Sets and clears QVN_STATION to check that a name passed in wins over it, and that some name
 * remains without either.
 */
#include "station/station_name.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qvn {
namespace {

TEST(StationName, ComesFromTheSettingThenTheEnvironmentThenTheHost) {
    setenv("QVN_STATION", "line-7", 1);
    EXPECT_EQ(stationName("line-9"), "line-9");
    EXPECT_EQ(stationName(), "line-7");
    unsetenv("QVN_STATION");
    EXPECT_FALSE(stationName().empty());
}

} // namespace
} // namespace qvn
