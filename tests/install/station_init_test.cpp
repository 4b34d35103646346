// `qvn-station init` never replaces a name that is taken, whatever takes it:
// a loop of links, a link that leads nowhere and a FIFO are left as they are,
// and init neither stops on them nor writes through them.
#include "install/station_init.h"

#include "support/test_station.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace qvn {
namespace {

namespace fs = std::filesystem;

TEST(StationInit, LeavesLinksThatLeadNowhereOrInALoopAndFifosAsTheyAre) {
    test::ScopedStationDirectory dir;
    fs::create_symlink("limits.toml", "loop.toml");
    fs::create_symlink("loop.toml", "limits.toml");
    fs::create_symlink("elsewhere.pcx", "Main.pcx");
    ASSERT_EQ(::mkfifo("gxPrint.GXL", 0644), 0);
    EXPECT_NO_THROW(initStationDirectory(dir.path(), "", "station"));
    EXPECT_EQ(fs::read_symlink("limits.toml"), "loop.toml");
    EXPECT_EQ(fs::read_symlink("Main.pcx"), "elsewhere.pcx");
    EXPECT_FALSE(fs::exists(fs::symlink_status("elsewhere.pcx"))) << "nothing written through the link";
    EXPECT_TRUE(fs::is_fifo("gxPrint.GXL"));
    EXPECT_TRUE(fs::is_regular_file("Machine.PCX")) << "the names that are free are made all the same";
    EXPECT_TRUE(fs::is_regular_file("nb1.qvn"));
}

} // namespace
} // namespace qvn
