#include "web/stored_test_charts.h"

#include "charts/draw_comparison_chart.h"
#include "export/stored_test_folder.h"
#include "platform/program_exit.h"
#include "platform/video/png_writer.h"
#include "results/working_file_names.h"
#include "verdict/limits_file.h"
#include "verdict/working_verdict.h"

#include <string>

namespace qvn {

std::vector<std::vector<uint8_t>> drawStoredTestCharts(const std::vector<StoredFile>& files,
                                                       const std::filesystem::path& stationDir) {
    const StoredTestFolder folder(files, stationDir);
    // Judged by the station directory's limits and master set in use, as a review at the station is.
    std::error_code ec;
    std::filesystem::copy_file(stationDir / files::MasterSetInUse, folder.path() / files::MasterSetInUse, ec);
    const TestVerdict verdict =
        judgeWorkingTest(readLimitsFile((stationDir / LimitsFileName).string()), folder.path());
    Display display;
    ChartPointsByTitle points;
    std::vector<std::vector<uint8_t>> images;
    // In order: a screen may draw over the one before it, as at the station.
    for (const ChartDescription& screen : folder.chartScreens()) {
        try {
            drawComparisonChart(display, points, screen, &verdict.of(screen.measurement));
        } catch (const ProgramExit& missing) {
            // Named without the private folder: what is missing is the station's file name.
            const std::string& text = missing.message();
            throw ChartFilesMissing("cannot open " + text.substr(text.rfind('/') + 1));
        }
        images.push_back(encodeFramebufferPng(display.graphics));
    }
    return images;
}

} // namespace qvn
