// A file of the station directory swapped for a FIFO without a writer or a
// link to /dev/zero: the real binary neither waits on it nor fills its memory.
// It takes the file as one that cannot be read, runs a whole test, prints,
// and ends as it would without the file.
#include "e2e/automatic_test_run.h"
#include "support/case_name.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace qvn {
namespace {

struct SwappedFile {
    const char* name;
    const char* file;
    bool fifo; // else a link to /dev/zero
    int exitCode;
    const char* err; // part of standard error, or ""
};

void PrintTo(const SwappedFile& c, std::ostream* os) { *os << c.name; }

class StationFileNotRegular : public ::testing::TestWithParam<SwappedFile> {};

TEST_P(StationFileNotRegular, IsTakenAsUnreadableAndTheStationRunsOn) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    std::filesystem::remove(GetParam().file);
    if (GetParam().fifo) ASSERT_EQ(::mkfifo(GetParam().file, 0644), 0);
    else std::filesystem::create_symlink("/dev/zero", GetParam().file);
    // A whole test, its first chart printed (P, Enter) and off the chart, then key 7.
    const auto run = test::runHeadless(dir.path(), test::automaticTestKeys() + "4P<Enter>x7");
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err;
    EXPECT_NE(run.err.find(GetParam().err), std::string::npos) << run.err;
    if (GetParam().fifo) {
        EXPECT_TRUE(std::filesystem::is_fifo(GetParam().file)) << "left as it is";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, StationFileNotRegular,
    ::testing::Values(
        SwappedFile{"EventLogFifo", "events.log", true, 0,
                    "cannot write the event log events.log: it is not a regular file"},
        SwappedFile{"StartPictureFifo", "Machine.PCX", true, 0, ""},
        SwappedFile{"MainMenuOnDevZero", "Main.pcx", false, 0, ""},
        SwappedFile{"MasterSetInUseFifo", "mastset.qvn", true, 0, ""},
        SwappedFile{"MeasurementLengthsOnDevZero", "measurement-lengths.qvn", false, 0, ""},
        SwappedFile{"PrinterLibraryFifo", "gxPrint.GXL", true, 0, ""},
        SwappedFile{"WorkingMasterFifo", "master.qvn", true, 1, "cannot open master.qvn"}),
    test::CaseName());

} // namespace
} // namespace qvn
