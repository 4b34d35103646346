/*
 * Builds the pieces that chart descriptions are filled with: titles and legends, row labels from
 * the measurement's row table, sparse category labels and evenly spaced rows.
 */
#include "charts/chart_description.h"

#include "measurement/row_table.h"

namespace qvn {

ChartSources automaticTestSources(std::string title, std::string masterLegend, std::string testLegend) {
    return {.title = std::move(title), .masterLegend = std::move(masterLegend), .testLegend = std::move(testLegend)};
}

std::vector<std::string> screenRowLabels(TestKind measurement) {
    std::vector<std::string> labels;
    for (const TableRow& row : rowTable(measurement).rows) labels.emplace_back(row.screenLabel);
    return labels;
}

std::vector<std::string> categoryLabels(size_t count, const std::vector<std::pair<size_t, std::string>>& labelled) {
    std::vector<std::string> labels(count);
    // A point at or beyond count throws out_of_range instead of writing past the labels.
    for (const auto& [point, label] : labelled) labels.at(point) = label;
    return labels;
}

std::vector<double> rowPositions(size_t count, double firstFy) {
    std::vector<double> rows;
    // Counted from the first row, so rounding does not add up: row 2 from 0.13 is 0.17.
    for (size_t r = 0; r < count; ++r) rows.push_back(firstFy + RowSpacing * static_cast<double>(r));
    return rows;
}

} // namespace qvn
