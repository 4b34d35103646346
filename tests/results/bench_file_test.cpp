// The bench file: what the sequence writes reads back as the same bench, for
// every bus; a text that names no bus this station knows is no bench at all.
#include "results/bench_file.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// GoogleTest finds PrintTo through the type's namespace and shows the case's name instead of its
// raw bytes.
struct Case {
    const char* name;
    TestBench bench;
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

class BenchFileRoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(BenchFileRoundTrip, ReadsBackAsTheBenchWritten) {
    const auto read = parseBenchFile(benchFileText(GetParam().bench));
    // Stops the test here when there is no bench, as the next line reads the optional's value.
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, GetParam().bench);
}

// The values are chosen to strain the line format: a scenario name with an equals sign in it, an
// address with a colon, and empty fields, which must come back empty.
INSTANTIATE_TEST_SUITE_P(
    Buses, BenchFileRoundTrip,
    ::testing::Values(Case{"Sim", {TestBench::Bus::Simulated, "", "", "qvn-station 1.0.0"}},
                      Case{"SimWithScenario", {TestBench::Bus::Simulated, "noisy=1.json", "", "qvn-station 1.0.0"}},
                      Case{"Prologix", {TestBench::Bus::Prologix, "10.0.0.5:1234",
                                        "Prologix GPIB-ETHERNET version 1.6.6.0", "qvn-station 1.0.0 (git 1a2b3c4)"}},
                      Case{"LinuxGpib", {TestBench::Bus::LinuxGpib, "1", "", "qvn-station 1.0.0"}},
                      Case{"Replay", {TestBench::Bus::Replay, "plant.jsonl", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Carriage return and line feed each become a blank, hence the two blanks before "version". Left
// as they were, they would break the answer over two lines of the file.
TEST(BenchFile, AnAdapterAnswerWithALineEndStaysOnItsLine) {
    const TestBench bench{TestBench::Bus::Prologix, "/dev/ttyUSB0", "AR488 GPIB controller\r\nversion 0.51", "p"};
    const auto read = parseBenchFile(benchFileText(bench));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->adapter, "AR488 GPIB controller  version 0.51");
    EXPECT_EQ(read->program, "p");
}

// An address alone is not enough, and neither is an unknown bus with an address: without a known
// bus the parser gives no value.
TEST(BenchFile, ATextNamingNoKnownBusIsNoBench) {
    for (const char* text : {"", "address=10.0.0.5\n", "bus=gpib-over-wifi\naddress=x\n", "garbage"})
        EXPECT_FALSE(parseBenchFile(text).has_value()) << text;
}

} // namespace
} // namespace qvn
