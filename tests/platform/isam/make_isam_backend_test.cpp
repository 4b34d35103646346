#include "platform/isam/make_isam_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qvn {
namespace {

TEST(MakeIsamBackend, LocalFilesByDefaultAndAClearRefusalOtherwise) {
    EXPECT_NE(makeIsamBackend("", ".", "st"), nullptr);
    try {
        makeIsamBackend("postgresql://plant/archive", ".", "st");
        FAIL() << "an archive this build cannot reach must be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("postgresql://plant/archive"), std::string::npos);
    }
}

TEST(MakeIsamBackend, StationNameComesFromTheEnvironmentFirst) {
    setenv("QVN_STATION", "line-7", 1);
    EXPECT_EQ(stationName(), "line-7");
    unsetenv("QVN_STATION");
    EXPECT_FALSE(stationName().empty());
}

} // namespace
} // namespace qvn
