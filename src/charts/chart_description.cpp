/*
 * Builds the repeated parts of a chart description: file sources, category labels and row
 * positions.
 */
#include "charts/chart_description.h"

#include "results/working_file_names.h"

namespace qvn {

ChartSources automaticTestSources(std::string title, const char* masterCurve, const char* masterValues,
                                  const char* testCurve, const char* testValues, std::string masterLegend,
                                  std::string testLegend) {
    return {.title = std::move(title),
            .master = {masterCurve, masterValues, files::MasterHeader},
            .test = {testCurve, testValues, files::RollHeader},
            .masterLegend = std::move(masterLegend),
            .testLegend = std::move(testLegend)};
}

std::vector<std::string> categoryLabels(size_t count, const std::vector<std::pair<size_t, std::string>>& labelled) {
    std::vector<std::string> labels(count);
    // A point at or beyond count makes at() throw std::out_of_range; when a point is given twice,
    // the later label stays.
    for (const auto& [point, label] : labelled) labels.at(point) = label;
    return labels;
}

std::vector<double> rowPositions(size_t count, double firstFy) {
    std::vector<double> rows;
    // Each row is computed from firstFy, so rounding does not add up: 3 rows from 0.13 stand at
    // 0.13, 0.15 and 0.17.
    for (size_t r = 0; r < count; ++r) rows.push_back(firstFy + RowSpacing * static_cast<double>(r));
    return rows;
}

} // namespace qvn
