// The six reductions of an automatic test on the replies the simulated bench
// gives for many rolls (some with a point without data): every curve and
// value file of the test has its full line count, so no reply of the bench
// runs into a limit of the reductions.
#include "results/frequency_response_reduction.h"
#include "results/value_list_reduction.h"
#include "results/working_file_io.h"
#include "sim/roll_measurements.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

size_t lineCount(const char* name) { return splitLines(test::readFile(name)).size(); }

TEST(AutomaticTestReductions, EveryFileOfTheTestHasItsFullLineCount) {
    test::ScopedStationDirectory directory;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        const sim::RollMeasurements roll(seed);
        test::writeFile("frgrax.qvn", roll.frequencyResponse());
        test::writeFile("nsgrax.qvn", roll.thirdHarmonic());
        test::writeFile("mograx.qvn", roll.maximumOutput());
        test::writeFile("sngrax.qvn", roll.spectralNoise());
        test::writeFile("flgrax.qvn", roll.flutterWow());
        test::writeFile("dpgrax.qvn", roll.dropouts());
        reduceFrequencyResponse(false);
        for (TestKind kind : {TestKind::ThirdHarmonic, TestKind::MaximumOutput, TestKind::SpectralNoise,
                              TestKind::FlutterWow, TestKind::Dropout})
            reduceValueList(kind, false);

        SCOPED_TRACE("roll seed " + std::to_string(seed));
        EXPECT_EQ(lineCount("graftst.qvn"), 101u);
        EXPECT_EQ(lineCount("frline.qvn"), 101u);
        EXPECT_EQ(lineCount("frtest.qvn"), 16u);
        EXPECT_LE(lineCount("frnodata.qvn"), 1u);
        const std::vector<std::pair<const char*, size_t>> lists{
            {"nsline.qvn", 31}, {"nstext.qvn", 31}, {"mxline.qvn", 21}, {"mxtext.qvn", 21}, {"snline.qvn", 31},
            {"sntext.qvn", 31}, {"flline.qvn", 27}, {"fltext.qvn", 27}, {"dpline.qvn", 37}, {"dptext.qvn", 37}};
        for (const auto& [name, lines] : lists) EXPECT_EQ(lineCount(name), lines) << name;
        // The levels of the value file are those of the curve where the point has data.
        const auto values = splitLines(test::readFile("frtest.qvn"));
        const auto curve = splitLines(test::readFile("frline.qvn"));
        if (values[15].find_first_of("NH") == std::string::npos) {
            EXPECT_FLOAT_EQ(std::stof(values[15]), std::stof(curve[100]));
        }
    }
}

} // namespace
} // namespace qvn
