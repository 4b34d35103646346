#include "web/stored_test_charts.h"

#include "charts/sequence_screens.h"
#include "charts/draw_comparison_chart.h"
#include "export/charted_test.h"
#include "platform/video/png_writer.h"

namespace qvn {

std::vector<std::vector<uint8_t>> drawStoredTestCharts(const StoredTest& test, const std::filesystem::path& stationDir) {
    const RollTest charted = chartedTest(test, stationDir);
    Display display;
    ChartPointsByTitle points;
    std::vector<std::vector<uint8_t>> images;
    // In order: a screen may draw over the one before it, as at the station.
    for (const ChartDescription& screen : chartSequenceScreens()) {
        drawComparisonChart(display, points, screen, charted, &test.verdict().of(screen.measurement));
        images.push_back(encodeFramebufferPng(display.graphics));
    }
    return images;
}

} // namespace qvn
