// The real binary, headless on the virtual clock with the simulated bench:
// key 9, the roll's fields and 's' run the whole automatic test to the warm
// restart, after which the program goes on with the rest of the key script.
#include "e2e/automatic_test_run.h"
#include "instrument/bench_station.h"
#include "shell/last_test_line.h"
#include "support/golden_pixels.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qvn {
namespace {

namespace fs = std::filesystem;
using test::operator+;
using Lines = std::vector<std::string>;

constexpr const char* ScenarioFile = "bench.json";

long countOf(const Lines& lines, const std::string& line) { return std::count(lines.begin(), lines.end(), line); }

// How often `block` stands in `all` as consecutive lines.
long countBlocks(const Lines& all, const Lines& block) {
    long n = 0;
    for (auto it = all.begin(); (it = std::search(it, all.end(), block.begin(), block.end())) != all.end(); ++it) ++n;
    return n;
}

class AutomaticTestRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(test::initStation(dir.path()), 0); }

    test::StationRun runWithScenario(const std::string& scenario, const std::string& keysAfterTest = "7") {
        test::writeFile(ScenarioFile, scenario);
        return test::runHeadless(dir.path(), test::automaticTestKeys() + keysAfterTest,
                                 std::string("sim:") + ScenarioFile);
    }

    test::ScopedStationDirectory dir;
};

TEST_F(AutomaticTestRun, TheTraceHoldsTheSequenceInItsOrderAndEndsInTheWarmRestart) {
    const auto run = runWithScenario(test::fixedRepliesScenario());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Lines operations = test::operationsOf(run);

    // The bus comes up once, before any device is addressed.
    EXPECT_EQ(Lines(operations.begin() + 1, operations.begin() + 6),
              (Lines{"start", "delay 1000", "init", "delay 1000", "remote 4"}));

    Lines measurements;
    for (const std::string& text : test::sentTo(operations, "28"))
        if (text != "LTACSNSB" && text.ends_with("SB")) measurements.push_back(text);
    EXPECT_EQ(measurements, (Lines{"FRCP40HzLLW1O3SB", "D3O4CP-10dBLLSB", "MLCP0dBLLCP1.0kHzSB",
                                   "NSLTF3W3CP20HZLLSB", "FLCP0.5HzLLF3W3SB", "DOW3SB"}));
    Lines readOuts;
    for (const std::string& text : test::sentTo(operations, "28"))
        if (text.starts_with("BLCP") || text.starts_with("TLCP")) readOuts.push_back(text);
    EXPECT_EQ(readOuts,
              (Lines{"BLCP20KHZ", "TLCP+20dB", "BLCP+20dB", "BLCP20.0kHz", "BLCP200Hz", "BLCP220SEC"}));

    // Transport codes: the start, four steps (prologue and closing codes), the wind and the stop
    // around the rest, the dropout step.
    const Lines step{"B200000", "B000000", "B100100", "B000000", "B200000", "B000000"};
    const Lines codes =
        Lines{"B100100", "B000000"} + step + step + step + step + Lines{"B400000", "B000000", "B200000", "B000000"} + step;
    EXPECT_EQ(test::sentTo(operations, "4"), codes);

    // Six complete level set-ups of 16 s each, none with a failure.
    const Lines setUp = test::levelSetUpLines("AT2.8dB");
    EXPECT_EQ(test::delayedMsOf(setUp), 16000u);
    EXPECT_EQ(countBlocks(operations, setUp), 6);
    EXPECT_EQ(countOf(operations, "out 28 LTACSNSB"), 6);

    // Five minutes after flutter and wow, between the wind code and the stop.
    EXPECT_EQ(countOf(operations, "delay 300000"), 1);
    const Lines rest = test::from(operations, "out 4 B400000");
    ASSERT_GE(rest.size(), 6u);
    EXPECT_EQ(Lines(rest.begin(), rest.begin() + 6), (Lines{"out 4 B400000", "delay 2000", "out 4 B000000",
                                                            "delay 300000", "out 4 B200000", "delay 2000"}));
    // Four minutes inside the dropout step, between its command and "ST".
    EXPECT_EQ(countOf(operations, "delay 240000"), 1);
    const Lines dropout = test::from(operations, "out 28 DOW3SB");
    ASSERT_GE(dropout.size(), 3u);
    EXPECT_EQ(Lines(dropout.begin(), dropout.begin() + 3), (Lines{"out 28 DOW3SB", "delay 240000", "out 28 ST"}));

    // The end tune after the last capture, then the restart.
    const Lines afterLastCapture = test::from(test::from(operations, "out 28 BLCP220SEC"), "enter 28 500");
    EXPECT_EQ(countOf(afterLastCapture, "playTone"), 8);
    EXPECT_EQ(countOf(operations, "warmRestart"), 1);
    EXPECT_LT(test::indexOf(afterLastCapture, "playTone"), test::indexOf(afterLastCapture, "warmRestart"));
}

TEST_F(AutomaticTestRun, TheCaptureFilesHoldTheRepliesExactly) {
    const auto run = runWithScenario(test::fixedRepliesScenario());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    struct Capture {
        const char* file;
        const char* readOut;
    };
    for (const Capture& capture : {Capture{"frgrax.qvn", "BLCP20KHZ"}, Capture{"nsgrax.qvn", "TLCP+20dB"},
                                   Capture{"mograx.qvn", "BLCP+20dB"}, Capture{"sngrax.qvn", "BLCP20.0kHz"},
                                   Capture{"flgrax.qvn", "BLCP200Hz"}, Capture{"dpgrax.qvn", "BLCP220SEC"}})
        EXPECT_EQ(test::readFile(capture.file), test::fixedReply(capture.readOut)) << capture.file;
}

TEST_F(AutomaticTestRun, AnEmptyFrequencyResponseReplyStillCreatesItsCaptureAndTheTestGoesOn) {
    test::writeFile("frgrax.qvn", "an earlier roll's reply");
    const auto run = runWithScenario(R"({"replies": {"BLCP20KHZ": ""}})");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(fs::exists("frgrax.qvn"));
    EXPECT_EQ(test::readFile("frgrax.qvn"), "");
    EXPECT_EQ(countOf(test::operationsOf(run), "warmRestart"), 1) << "the rest of the test ran";
}

// The pixels of a main menu dump but those of its last-test line.
std::vector<Rgb> menuBesideTheLastTestLine(const std::string& dump) {
    const std::string png = test::readFile(dump);
    std::vector<Rgb> pixels = test::decodedPngPixels({png.begin(), png.end()});
    if (pixels.size() != size_t(Framebuffer::Width) * Framebuffer::Height) return {};
    for (int y = LastTestLineTop; y < LastTestLineTop + LastTestLineHeight; ++y)
        for (int x = LastTestLineCentreX - LastTestLineWidth / 2; x < LastTestLineCentreX + LastTestLineWidth / 2; ++x)
            pixels[size_t(y) * Framebuffer::Width + size_t(x)] = Rgb{};
    return pixels;
}

TEST_F(AutomaticTestRun, AfterTheRestartTheProgramStartsAgainAndUsesTheRestOfTheKeys) {
    // Key 3 after the restart: the conditioning run, then 7 ends the program.
    const auto run = runWithScenario("{}", "37");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("key script exhausted"), std::string::npos) << run.err;
    const Lines operations = test::operationsOf(run);
    // The start picture's three seconds open the program and open it again after the restart.
    ASSERT_FALSE(operations.empty());
    EXPECT_EQ(operations.front(), "delay 3000");
    const Lines restarted = test::from(operations, "warmRestart");
    ASSERT_GE(restarted.size(), 2u);
    EXPECT_EQ(restarted[1], "delay 3000");
    const Lines conditioning = test::sentTo(restarted, "4");
    ASSERT_FALSE(conditioning.empty());
    EXPECT_EQ(conditioning.front(), "B100200 85h");
    EXPECT_EQ(conditioning.size(), 55u);
    // The main menu was shown again after the restart, and once more after the conditioning:
    // the menu of before the test, with the line that names the test just ended.
    const size_t beforeRestart = test::keyCount(test::automaticTestKeys());
    EXPECT_EQ(menuBesideTheLastTestLine(test::dumpPath(beforeRestart + 1, "png")),
              menuBesideTheLastTestLine(test::dumpPath(1, "png")));
    EXPECT_EQ(menuBesideTheLastTestLine(test::dumpPath(beforeRestart + 2, "png")),
              menuBesideTheLastTestLine(test::dumpPath(1, "png")));
    EXPECT_NE(test::readFile(test::dumpPath(beforeRestart + 1, "png")), test::readFile(test::dumpPath(1, "png")))
        << "the menu names the test just ended";
    EXPECT_FALSE(fs::exists(test::dumpPath(beforeRestart + 3, "png")));
}

TEST_F(AutomaticTestRun, SevenAfterTheTestEndsTheProgramWithCodeZero) {
    const auto run = runWithScenario("{}", "7");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Lines operations = test::operationsOf(run);
    ASSERT_FALSE(operations.empty());
    // Nothing after the new start picture: 7 on the main menu ends it.
    EXPECT_EQ(test::from(operations, "warmRestart"), (Lines{"warmRestart", "delay 3000"}));
}

} // namespace
} // namespace qvn
