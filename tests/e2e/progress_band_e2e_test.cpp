// The real binary, headless on the virtual clock with the simulated bench: the
// automatic test's waits show their progress in a band over the wait picture,
// dumped as progress-MS.{png,texts} when each wait begins; the end of the test
// is told until the end tune has played.
#include "e2e/automatic_test_run.h"
#include "instrument/automatic_sequence.h"
#include "support/golden_pixels.h"
#include "support/test_station.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <filesystem>

namespace qvn {
namespace {

namespace fs = std::filesystem;

// The band's texts of the progress dump at station time ms (the lines from the band's top on).
std::string bandAt(uint64_t ms) {
    char name[64];
    std::snprintf(name, sizeof name, "d/progress-%09llu.texts", static_cast<unsigned long long>(ms));
    return test::readFile(name);
}

class ProgressBandE2e : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(test::initStation(dir.path()), 0);
        run = test::runHeadless(dir.path(), test::automaticTestKeys() + "7");
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }

    // Station times of the waits that began, from the dumps' names.
    static std::vector<uint64_t> dumpTimes() {
        std::vector<uint64_t> times;
        for (const auto& entry : fs::directory_iterator("d")) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("progress-") && name.ends_with(".texts")) times.push_back(std::stoull(name.substr(9, 9)));
        }
        std::sort(times.begin(), times.end());
        return times;
    }

    test::ScopedStationDirectory dir;
    test::StationRun run;
};

TEST_F(ProgressBandE2e, TheRestBeforeTheDropoutCountNamesItsStepAndTheTimeLeft) {
    const std::vector<uint64_t> times = dumpTimes();
    ASSERT_EQ(times.size(), 8u) << "five measurements, the rest, the dropout count and the end";
    const std::string rest = bandAt(times[5]);
    for (const char* text : {" 8x16 10 Step 6 of 6: dropouts\n", " Tape resting before the dropout count\n",
                             " 5:00 left in this wait\n", " left until the end\n"})
        EXPECT_NE(rest.find(text), std::string::npos) << text << "\n" << rest;
    EXPECT_TRUE(fs::exists("d/progress-" + std::to_string(1000000000 + times[5]).substr(1) + ".png"));
}

TEST_F(ProgressBandE2e, AMeasurementShowsItsTimeSoFarNotTheLimitCountingDown) {
    const std::string measuring = bandAt(dumpTimes()[1]);
    EXPECT_NE(measuring.find(" Step 2 of 6: third harmonic distortion\n"), std::string::npos) << measuring;
    EXPECT_NE(measuring.find(" Audio test set measuring\n"), std::string::npos) << measuring;
    EXPECT_NE(measuring.find(" 0:00 since the measurement began\n"), std::string::npos) << measuring;
    EXPECT_EQ(measuring.find("30:00"), std::string::npos) << measuring;
}

TEST_F(ProgressBandE2e, TheEndOfTheTestIsToldWhileTheTunePlays) {
    const std::string end = bandAt(dumpTimes().back());
    EXPECT_NE(end.find(" Test finished: K124507 stored in the archive\n"), std::string::npos) << end;
    // The verdict stored with the test, with the measurements behind it when it is not a pass.
    EXPECT_NE(end.find(" Verdict: PASS\n"), std::string::npos) << end;
}

// The wait picture says the test runs; at its end nothing of that is left, and the
// verdict reads from across the room in its colour (the picture palette's green).
TEST_F(ProgressBandE2e, TheEndOfTheTestCoversThePicturesRunningTextsAndShowsTheVerdictLargeInItsColour) {
    const uint64_t end = dumpTimes().back();
    const std::string texts = bandAt(end);
    for (const char* running : {"is running", "Please wait", "Measurement running", "Step ", "left"})
        EXPECT_EQ(texts.find(running), std::string::npos) << running << "\n" << texts;
    EXPECT_NE(texts.find(" 8x16 15 Verdict: PASS\n"), std::string::npos) << texts;

    char name[64];
    std::snprintf(name, sizeof name, "d/progress-%09llu.png", static_cast<unsigned long long>(end));
    const std::string png = test::readFile(name);
    const std::vector<Rgb> pixels = test::decodedPngPixels({png.begin(), png.end()});
    ASSERT_EQ(pixels.size(), size_t(Framebuffer::Width) * Framebuffer::Height);
    constexpr Rgb Black{0, 0, 0}, White{255, 255, 255}, Green{64, 176, 88};
    size_t large = 0;
    for (int y = 76; y < Framebuffer::Height; ++y)
        for (int x = 0; x < Framebuffer::Width; ++x) {
            const Rgb pixel = pixels[size_t(y) * Framebuffer::Width + size_t(x)];
            ASSERT_TRUE(pixel == Black || pixel == White || pixel == Green)
                << "the picture shows through at " << x << "," << y;
            if (pixel == Green && y >= 136 && y < 232) ++large;
        }
    EXPECT_GT(large, 3000u) << "the verdict word is drawn large";
}

TEST_F(ProgressBandE2e, TheNextMainMenuNamesTheLastTestItsVerdictInItsColourAndItsTime) {
    std::vector<std::string> menus;
    for (const auto& entry : fs::directory_iterator("d"))
        if (const std::string name = entry.path().filename().string(); !name.starts_with("progress-") &&
                                                                        name.ends_with(".texts"))
            menus.push_back(entry.path().string());
    std::sort(menus.begin(), menus.end());
    ASSERT_GE(menus.size(), 2u);
    EXPECT_EQ(test::readFile(menus.front()).find(" PASS\n"), std::string::npos) << "no test before this one";
    const std::string menu = test::readFile(menus.back());
    EXPECT_NE(menu.find(" 342 8x16 6 K124507 \n"), std::string::npos) << menu;
    EXPECT_NE(menu.find(" 342 8x16 15 PASS\n"), std::string::npos) << menu;
    // The station's time when the test ended: 16 minutes on the virtual clock after 02:03:55.
    EXPECT_NE(menu.find(" 342 8x16 4  02:19\n"), std::string::npos) << menu;
}

// The estimate stands on the sequence's fixed waits: the trace's delays are exactly those.
TEST_F(ProgressBandE2e, TheFixedWaitsOfTheEstimateAreTheSequencesDelays) {
    uint64_t delays = 0, progress = 0;
    for (const std::string& line : run.traceLines) {
        const auto op = nlohmann::json::parse(line);
        if (op["op"] == "progress") ++progress; // the first comes as the test begins
        if (op["op"] == "delayMs" && progress > 0) delays += op["ms"].get<uint64_t>();
        if (op["op"] == "warmRestart") break;
    }
    EXPECT_EQ(delays, AutomaticTestFixedWaitMs);
    EXPECT_GT(progress, 0u) << "the trace keeps its progress operations";
}

} // namespace
} // namespace qvn
