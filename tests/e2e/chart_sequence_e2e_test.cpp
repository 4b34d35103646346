// The real binary, headless: main-menu key 4 walks the six chart screens over
// a fixed set of working files, each screen dumped as it waits for its key.
#include "charts/chart_fixtures.h"
#include "charts/chart_screen_check.h"
#include "charts/dropout_chart.h"
#include "charts/flutter_wow_chart.h"
#include "charts/frequency_response_chart.h"
#include "charts/maximum_output_chart.h"
#include "charts/spectral_noise_chart.h"
#include "charts/third_harmonic_chart.h"
#include "e2e/station_run.h"
#include "platform/video/png_writer.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> Headless = {"--display=headless", "--clock=virtual", "--dump=d"};

std::vector<std::string> withKeys(const std::string& keys) {
    auto args = Headless;
    args.push_back("--keys=" + keys);
    return args;
}

// The screen drawn in-process from the same files, as the dump would hold it.
std::string expectedPng(const ChartDescription& chart) {
    auto station = test::stationWithChart(chart);
    writeFramebufferPng("expected.png", station->display.graphics);
    return test::readFile("expected.png");
}

TEST(ChartSequenceE2e, KeyFourShowsTheSixScreensAndCGoesBackToTheMainMenu) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    test::writeChartFixtures();
    auto run = test::runStation(dir.path(), withKeys("4CCCCCC7"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<ChartDescription> screens = {
        frequencyResponseChart(frequencyResponseSources(), MasterColumnCaption),
        thirdHarmonicChart(thirdHarmonicSources()),
        maximumOutputChart(maximumOutputSources()),
        spectralNoiseChart(spectralNoiseSources()),
        flutterWowChart(flutterWowSources()),
        dropoutChart(dropoutSources())};
    for (size_t i = 0; i < screens.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "d/%04zu.png", i + 2);
        EXPECT_EQ(test::readFile(name), expectedPng(screens[i])) << name << ": " << screens[i].sources.title;
    }
    EXPECT_EQ(test::readFile("d/0008.png"), test::readFile("d/0001.png")) << "the main menu again";
    EXPECT_FALSE(fs::exists("d/0009.png"));
}

TEST(ChartSequenceE2e, NSavesTheNewBaseSetAndTheMainMenuFollows) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    test::writeChartFixtures();
    auto run = test::runStation(dir.path(), withKeys("4n7"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(test::readFile("nb1.qvn"), test::readFile("frline.qvn"));
    EXPECT_EQ(test::readFile("nb14.qvn"), test::readFile("dptext.qvn"));
    EXPECT_EQ(test::readFile("d/0003.png"), test::readFile("d/0001.png"));
}

TEST(ChartSequenceE2e, AMissingValueFileEndsTheProgramWithStatusOne) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    test::writeChartFixtures();
    fs::remove("mxtext.qvn");
    auto run = test::runStation(dir.path(), withKeys("4CC"));
    EXPECT_EQ(run.exitCode, 1) << run.err;
}

} // namespace
} // namespace qvn
