// A file of the station directory swapped for a FIFO without a writer, a
// link to /dev/zero or a loop of links: the real binary neither waits on it,
// nor fills its memory, nor stops on it. It takes the file as one that cannot
// be read, runs a whole test, prints, and ends as it would without the file.
#include "e2e/automatic_test_run.h"
#include "support/case_name.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace qvn {
namespace {

enum class Swap { Fifo, LinkToDevZero, LoopOfLinks };

struct SwappedFile {
    const char* name;
    const char* file;
    Swap swap;
    int exitCode;
    const char* err;          // part of standard error, or ""
    const char* keys = nullptr; // instead of a whole test and a print
};

void PrintTo(const SwappedFile& c, std::ostream* os) { *os << c.name; }

class StationFileNotRegular : public ::testing::TestWithParam<SwappedFile> {};

TEST_P(StationFileNotRegular, IsTakenAsUnreadableAndTheStationRunsOn) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    const std::string file = GetParam().file;
    std::filesystem::remove(file);
    switch (GetParam().swap) {
    case Swap::Fifo: ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); break;
    case Swap::LinkToDevZero: std::filesystem::create_symlink("/dev/zero", file); break;
    case Swap::LoopOfLinks:
        std::filesystem::create_symlink(file + ".link", file);
        std::filesystem::create_symlink(file, file + ".link");
        break;
    }
    // A whole test, its first chart printed (P, Enter) and off the chart, then key 7.
    const std::string keys = GetParam().keys ? GetParam().keys : test::automaticTestKeys() + "4P<Enter>x7";
    const auto run = test::runHeadless(dir.path(), keys);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err;
    EXPECT_NE(run.err.find(GetParam().err), std::string::npos) << run.err;
    if (GetParam().swap == Swap::Fifo) {
        EXPECT_TRUE(std::filesystem::is_fifo(GetParam().file)) << "left as it is";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, StationFileNotRegular,
    ::testing::Values(
        SwappedFile{"EventLogFifo", "events.log", Swap::Fifo, 0,
                    "cannot write the event log events.log: it is not a regular file"},
        SwappedFile{"StartPictureFifo", "Machine.PCX", Swap::Fifo, 0, ""},
        SwappedFile{"StartPictureLoop", "Machine.PCX", Swap::LoopOfLinks, 0, ""},
        SwappedFile{"MainMenuOnDevZero", "Main.pcx", Swap::LinkToDevZero, 0, ""},
        SwappedFile{"MasterSetInUseFifo", "mastset.qvn", Swap::Fifo, 0, ""},
        SwappedFile{"MeasurementLengthsOnDevZero", "measurement-lengths.qvn", Swap::LinkToDevZero, 0, ""},
        SwappedFile{"PrinterLibraryFifo", "gxPrint.GXL", Swap::Fifo, 0, ""},
        SwappedFile{"WorkingMasterFifo", "master.qvn", Swap::Fifo, 1, "cannot open master.qvn"},
        // Key 4 before any test: "No test results yet" until a key, then key 7.
        SwappedFile{"ValuesOfTheLastTestLoop", "frtest.qvn", Swap::LoopOfLinks, 0, "", "4 7"}),
    test::CaseName());

} // namespace
} // namespace qvn
