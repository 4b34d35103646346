#include "web/stored_test_charts.h"

#include "charts/chart_fixtures.h"
#include "charts/sequence_screens.h"
#include "charts/draw_comparison_chart.h"
#include "measurement/working_test_reader.h"
#include "platform/video/png_writer.h"
#include "storage/archive_verdict.h"
#include "storage/archived_files.h"
#include "support/test_station.h"
#include "verdict/default_limits.h"
#include "verdict/limits_file.h"
#include "verdict/working_verdict.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qvn {
namespace {

namespace fs = std::filesystem;

// The six screens as the station draws them from the working files here.
std::vector<std::vector<uint8_t>> screensAsTheStationDrawsThem() {
    Display display;
    ChartPointsByTitle points;
    std::vector<std::vector<uint8_t>> images;
    const TestVerdict verdict = judgeWorkingTest(".");
    for (const ChartDescription& screen : chartSequenceScreens()) {
        drawComparisonChart(display, points, screen, *readWorkingTest("."), &verdict.of(screen.measurement));
        images.push_back(encodeFramebufferPng(display.graphics));
    }
    return images;
}

// What the archive keeps of the test whose files are here: its files and the verdict judged of them.
StoredTest storedTestOfWorkingFiles() {
    std::vector<StoredFile> files;
    for (const ArchivedFile& file : ArchivedFiles) files.push_back({file.number, test::readFile(file.workingFile)});
    files.push_back(verdictFile(judgeWorkingTest(".")));
    RecordRow row;
    row.recnum = 1;
    StoredVerdictReader verdicts;
    return readStoredTest(row, std::move(files), verdicts);
}

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(StoredTestCharts, EqualTheStationsScreensOfTheSameFiles) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    // Judged, so the badges and the marks of failing rows are drawn too.
    test::writeFile(LimitsFileName, std::string(DefaultLimitsText));
    const auto expected = screensAsTheStationDrawsThem();
    const StoredTest stored = storedTestOfWorkingFiles();
    // Another test on the working files now: the stored one is drawn from what was stored.
    for (const ArchivedFile& file : ArchivedFiles)
        if (std::string(file.workingFile).find("line") != std::string::npos) test::writeFile(file.workingFile, "1\n2\n3\n");
    const auto before = namesIn(dir.path());

    const auto images = drawStoredTestCharts(stored, dir.path());

    ASSERT_EQ(images.size(), ChartScreenCount);
    for (size_t k = 0; k < ChartScreenCount; ++k) EXPECT_EQ(images[k], expected[k]) << "screen " << k + 1;
    EXPECT_EQ(namesIn(dir.path()), before) << "nothing is written in the station directory";
}

// A test stored before its master went with it is drawn against the working
// masters as far as they are there: a missing one leaves its column empty
// instead of failing the page, and nothing is written to find it out.
TEST(StoredTestCharts, AMissingWorkingMasterLeavesItsColumnEmpty) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    const StoredTest stored = storedTestOfWorkingFiles();
    ASSERT_FALSE(stored.masterStored);
    const auto complete = drawStoredTestCharts(stored, dir.path());
    fs::remove(files::MasterFrequencyResponseValues);
    const auto before = namesIn(dir.path());
    const auto images = drawStoredTestCharts(stored, dir.path());
    ASSERT_EQ(images.size(), ChartScreenCount);
    EXPECT_NE(images[0], complete[0]) << "the master's values are not drawn";
    EXPECT_EQ(images[1], complete[1]) << "the other screens are whole";
    EXPECT_EQ(namesIn(dir.path()), before);
}

} // namespace
} // namespace qvn
