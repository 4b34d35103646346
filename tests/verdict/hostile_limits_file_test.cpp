// A limits file can never make a test PASS that its limits did not judge:
// a tolerance that is not a finite number of 0 or more, a count that is not
// whole, and a file that is not a small regular file (a FIFO, a device, a
// loop of links, 20 MB) each give their message, and every verdict reads
// NOT JUDGED; none of them blocks or fills the memory.
#include "verdict/working_verdict.h"

#include "measurement/roll_test_reading.h"
#include "results/header_file.h"
#include "results/working_file_io.h"
#include "support/case_name.h"
#include "support/scratch_directory.h"
#include "verdict/default_limits.h"
#include "verdict/verdict_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace qvn {
namespace {

namespace fs = std::filesystem;

// A roll equal to its master: the default limits judge it PASS.
void writeRollEqualToItsMaster() {
    const test::MeasurementValues values = test::masterValues();
    // One index picks a measurement's test file and its master file, and both get the same text,
    // so no row differs from its master.
    for (size_t i = 0; i < MeasurementCount; ++i) {
        writeWorkingFile(AutomaticTestFiles.test.values[i], values[i]);
        writeWorkingFile(AutomaticTestFiles.master.values[i], values[i]);
    }
    // The header holds just its defaults; what the cases vary is the limits file.
    writeWorkingFile(files::RollHeader, formatHeaderText(HeaderFile{}));
}

// One line in, so a bad value on it is on line 2.
std::string withDropouts(const std::string& line) { return "[NewBase.dropouts]\n" + line + "\n"; }

struct HostileCase {
    const char* name;
    // A function and not a text, because some cases make a FIFO, a link or a directory. It runs
    // inside the scratch directory when no limits file is there.
    std::function<void()> makeLimitsFile;
    const char* problem; // the whole line the operator is shown
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// The name is taken relative to the current directory, so a ScopedStationDirectory must exist
// before this is called.
void writeLimits(const std::string& text) { test::writeFile(LimitsFileName, text); }

// Columns count from 1 and point at the offending value: in "total_maximum_count = 150.5" the name
// takes 19 characters and " = " three more, so the value starts at column 23. Entries that cannot
// be read as a limits file have no line or column in their message.
const HostileCase HostileCases[] = {
    {"NanDeviation",
     [] { writeLimits("[NewBase.frequency_response]\nbands = [ { from_hz = 40, to_hz = 20000, deviation_db = nan } ]\n"); },
     "limits.toml line 2, column 57: NewBase.frequency_response.bands.deviation_db must be a finite number of 0 or "
     "more, not nan"},
    {"NanMaximumPercent", [] { writeLimits("[NewBase.third_harmonic]\nmaximum_percent = nan\n"); },
     "limits.toml line 2, column 19: NewBase.third_harmonic.maximum_percent must be a finite number of 0 or more, not nan"},
    {"InfiniteTolerance", [] { writeLimits("[NewBase.maximum_output]\nbelow_master_db = inf\n"); },
     "limits.toml line 2, column 19: NewBase.maximum_output.below_master_db must be a finite number of 0 or more, not inf"},
    {"NegativeTolerance", [] { writeLimits("[NewBase.flutter_wow]\nwow_maximum_percent = -0.1\n"); },
     "limits.toml line 2, column 23: NewBase.flutter_wow.wow_maximum_percent must be a finite number of 0 or more, not "
     "-0.1"},
    {"NegativeInAProductType",
     [] { writeLimits("[NewBase.product_type.\"PT7\".spectral_noise]\nratio_below_master_db = -3\n"); },
     "limits.toml line 2, column 25: NewBase.product_type.PT7.spectral_noise.ratio_below_master_db must be a finite "
     "number of 0 or more, not -3"},
    {"FractionalCount", [] { writeLimits(withDropouts("total_maximum_count = 150.5")); },
     "limits.toml line 2, column 23: NewBase.dropouts.total_maximum_count must be a whole number of 0 or more, not 150.5"},
    {"ANearlyWholeCount", [] { writeLimits(withDropouts("total_maximum_count = 30.0000001")); },
     "limits.toml line 2, column 23: NewBase.dropouts.total_maximum_count must be a whole number of 0 or more, not "
     "30.0000001"},
    {"NegativeCount", [] { writeLimits(withDropouts("per_time_maximum_count = -1")); },
     "limits.toml line 2, column 26: NewBase.dropouts.per_time_maximum_count must be a whole number of 0 or more, not -1"},
    {"NoBands", [] { writeLimits("[NewBase.frequency_response]\nbands = []\n"); },
     "limits.toml line 2, column 9: NewBase.frequency_response.bands must hold at least one band"},
    {"ABandThatHoldsNoFrequency",
     [] { writeLimits("[NewBase.frequency_response]\nbands = [ { from_hz = 20000, to_hz = 40, deviation_db = 1 } ]\n"); },
     "limits.toml line 2, column 11: a band of NewBase.frequency_response has from_hz above to_hz"},
    {"Fifo", [] { ASSERT_EQ(::mkfifo(LimitsFileName, 0644), 0); },
     "limits.toml: cannot be read: it is a FIFO, not a regular file"},
    {"LinkToDevZero", [] { fs::create_symlink("/dev/zero", LimitsFileName); },
     "limits.toml: cannot be read: it is a character device, not a regular file"},
    {"Directory", [] { fs::create_directory(LimitsFileName); },
     "limits.toml: cannot be read: it is a directory, not a regular file"},
    {"LoopOfLinks",
     [] {
         // The first link is made while its target does not exist yet, which create_symlink
         // allows. The second closes the loop, so following either name ends in the system's own
         // error text.
         fs::create_symlink("other.toml", LimitsFileName);
         fs::create_symlink(LimitsFileName, "other.toml");
     },
     "limits.toml: cannot be read: Too many levels of symbolic links"},
    {"TwentyMegabytes",
     [] { writeLimits("version = 1\n" + std::string(20'000'000, '#') + "\n"); },
     "limits.toml: cannot be read: it is larger than 1 MiB"},
};

// The plain TESTs below share this name but do not use this class. The parameterized suite is
// registered with the prefix "Cases/", which keeps the two apart.
class HostileLimitsFile : public ::testing::TestWithParam<HostileCase> {};

// Judges one unchanged roll twice, first by the default limits and then with the case's file in
// place, so a changed verdict can come from nothing but the limits file.
TEST_P(HostileLimitsFile, GivesItsMessageAndEveryVerdictReadsNotJudged) {
    test::ScopedStationDirectory dir;
    writeRollEqualToItsMaster();
    writeLimits(std::string(DefaultLimitsText));
    ASSERT_EQ(judgeWorkingTest(".").verdict, Verdict::Pass) << "the roll itself passes the default limits";
    // Frees the name for the case: mkfifo, for one, fails when something already has it.
    fs::remove(LimitsFileName);

    GetParam().makeLimitsFile();
    // Started after the file has been made, so writing the 20 MB one does not count towards the
    // two seconds. A steady clock is not disturbed when the system time is set.
    const auto began = std::chrono::steady_clock::now();
    const LimitsReading reading = readLimitsFile();
    ASSERT_FALSE(reading.book);
    // Stops the test here when no problem was reported, since the next line dereferences it.
    ASSERT_TRUE(reading.problem);
    EXPECT_EQ(problemText(*reading.problem), GetParam().problem);
    // This starts from the directory and not from the reading above, so the time limit covers both
    // ways to the limits file.
    const TestVerdict verdict = judgeWorkingTest(".");
    EXPECT_EQ(verdict, notJudged());
    // Opening a FIFO in the ordinary way waits for a writer, and /dev/zero has no end, so reading
    // either like a normal file would not finish.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2)) << "read at once, never waited on";
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileLimitsFile, ::testing::ValuesIn(HostileCases), test::CaseName());

// The counterpart of the refused values: 0 is the lowest number accepted, and 150.0 is whole
// although it has a decimal point, unlike 150.5 in the table.
TEST(HostileLimitsFile, ZeroAndWholeNumbersWrittenAsDecimalsAreLimits) {
    const LimitsReading reading =
        parseLimits("[NewBase.dropouts]\nper_time_maximum_count = 0\ntotal_maximum_count = 150.0\n"
                    "[NewBase.third_harmonic]\nabove_master_percent = 0\n");
    ASSERT_TRUE(reading.book) << problemText(*reading.problem);
    // A limit of 0 must come back as 0 and not be taken for an absent limit.
    EXPECT_EQ(reading.book->newBase.base.dropouts->perTimeMaximumCount, 0.0);
    EXPECT_EQ(reading.book->newBase.base.dropouts->totalMaximumCount, 150.0);
    EXPECT_EQ(reading.book->newBase.base.thirdHarmonic->aboveMasterPercent, 0.0);
}

// A link is not refused for being a link; what counts is where it leads, here to a regular file,
// in LinkToDevZero to a device.
TEST(HostileLimitsFile, ALinkToARegularFileIsReadThroughIt) {
    test::ScopedStationDirectory dir;
    writeLimits("[NewBase.dropouts]\n");
    fs::rename(LimitsFileName, "kept.toml");
    fs::create_symlink("kept.toml", LimitsFileName);
    EXPECT_TRUE(readLimitsFile().book);
}

} // namespace
} // namespace qvn
