// The names every reader gives a row come from one row table: each failing
// row the verdict names is exactly the label of a key figure of its
// measurement, whose column the export writes; and a derived figure is the
// same number on the chart, in the export and in the verdict.
#include "charts/chart_fixtures.h"
#include "charts/chart_screen_check.h"
#include "charts/draw_comparison_chart.h"
#include "charts/maximum_output_chart.h"
#include "charts/significant_digits.h"
#include "export/export_row.h"
#include "measurement/key_figures.h"
#include "measurement/row_table.h"
#include "measurement/value_reading.h"
#include "measurement/working_test_reader.h"
#include "results/working_file_names.h"
#include "support/test_station.h"
#include "verdict/default_limits.h"
#include "verdict/judge_test.h"
#include "verdict/limits_file.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qvn {
namespace {

Limits defaultLimits() { return parseLimits(DefaultLimitsText).book->newBase.base; }

std::string lines(size_t count, const std::string& value) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += value + "\n";
    return text;
}

// Every row of `roll` holds `value`, but maximum output's hold `lowOutput`.
RollResults uniformRoll(const std::string& value, const std::string& lowOutput) {
    RollResults roll;
    for (const RowTable& table : rowTables()) {
        MeasurementData& data = roll.of(table.measurement);
        data.valuesRead = true;
        data.rows = valueRows(lines(table.rows.size(), table.measurement == TestKind::MaximumOutput ? lowOutput : value),
                              table.rows.size());
    }
    return roll;
}

// The key figure group a measurement's rows and figures stand in.
std::string_view groupOf(TestKind measurement) {
    return measurement == TestKind::MaximumOutput ? "compression" : rowTable(measurement).name;
}

TEST(RowLabelsAgreement, EveryFailingRowIsTheLabelOfAnExportedColumnOfItsMeasurement) {
    RollTest test;
    test.test = uniformRoll("99", "-99");
    test.master = uniformRoll("-1.0", "-1.0");
    const TestVerdict verdict = judgeTest(test.test, test.master, defaultLimits());
    const KeyFigures figures = keyFiguresOf(test);
    const std::vector<std::string> columns = exportColumns();
    for (const RowTable& table : rowTables()) {
        SCOPED_TRACE(std::string(table.name));
        const MeasurementVerdict& judged = verdict.of(table.measurement);
        ASSERT_EQ(judged.verdict, Verdict::Fail);
        // Every row fails here where rows are judged (maximum output and spectral noise are
        // judged and exported by their figures), and every figure the verdict judges.
        const bool judgedByRow =
            table.measurement != TestKind::MaximumOutput && table.measurement != TestKind::SpectralNoise;
        if (judgedByRow) EXPECT_GE(judged.failingRows.size(), table.rows.size());
        else EXPECT_FALSE(judged.failingRows.empty());
        const auto group = std::find_if(figures.begin(), figures.end(),
                                        [&](const KeyFigureGroup& g) { return g.measurement == groupOf(table.measurement); });
        ASSERT_NE(group, figures.end());
        for (const FailingRow& row : judged.failingRows) {
            SCOPED_TRACE(row.label);
            const auto figure = std::find_if(group->figures.begin(), group->figures.end(),
                                             [&](const KeyFigure& f) { return f.label == row.label; });
            ASSERT_NE(figure, group->figures.end()) << "no column labelled as the failing row";
            EXPECT_NE(std::find(columns.begin(), columns.end(), std::string(figure->name)), columns.end());
            EXPECT_EQ(row.unit, table.unit);
        }
    }
}

// A curve of maximum output short of a line: the figures come from the value
// rows alone, the same on the chart, in the export and in the verdict.
TEST(RowLabelsAgreement, CompressionNumbersAreTheSameOnTheChartInTheExportAndInTheVerdict) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    const std::string curve = test::readFile(files::MaximumOutputCurve);
    test::writeFile(files::MaximumOutputCurve, curve.substr(0, curve.rfind('\n', curve.size() - 2) + 1));
    const RollTest test = *readWorkingTest(".");
    ASSERT_EQ(test.test.of(TestKind::MaximumOutput).curve->size(), 20u) << "the curve misses a line";

    // Judged with no room at all, so each compression number fails and the verdict names its value.
    Limits strict;
    strict.maximumOutput = MaximumOutputLimits{-1000.0};
    const MeasurementVerdict judged = judgeTest(test.test, test.master, strict).of(TestKind::MaximumOutput);
    ASSERT_EQ(judged.failingRows.size(), CompressionGroups);

    const KeyFigures figures = keyFiguresOf(test);
    const auto& compression = std::find_if(figures.begin(), figures.end(), [](const KeyFigureGroup& g) {
                                  return g.measurement == "compression";
                              })->figures;
    auto station = test::makeTestStation();
    test::drawFromWorkingFiles(*station, maximumOutputChart(maximumOutputSources()));
    const int rowY[CompressionGroups] = {421, 411, 402}; // 10,000Hz, 1,000Hz, 100Hz
    for (const FailingRow& row : judged.failingRows) {
        SCOPED_TRACE(row.label);
        const auto figure = std::find_if(compression.begin(), compression.end(),
                                         [&](const KeyFigure& f) { return f.label == row.label; });
        ASSERT_NE(figure, compression.end());
        const double exported = std::stod(figure->test);
        EXPECT_NEAR(std::stod(row.value), exported, 0.05) << "the verdict's number, to its one decimal";
        EXPECT_TRUE(test::labelAt(station->display().graphics, 383, rowY[row.row], formatSignificant(exported, 2), 4))
            << "the chart's number";
    }
}

TEST(RowLabelsAgreement, ACompressionGroupShortOfARowHasNoNumberAnywhere) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    std::string values = test::readFile(files::MaximumOutputValues);
    values = values.substr(0, values.rfind('\n', values.size() - 2) + 1); // row 21 goes
    test::writeFile(files::MaximumOutputValues, values);
    const RollTest test = *readWorkingTest(".");
    const MeasurementVerdict judged = judgeTest(test.test, test.master, defaultLimits()).of(TestKind::MaximumOutput);
    EXPECT_EQ(judged.verdict, Verdict::NoData);
    const KeyFigures figures = keyFiguresOf(test);
    const auto& compression = std::find_if(figures.begin(), figures.end(), [](const KeyFigureGroup& g) {
                                  return g.measurement == "compression";
                              })->figures;
    EXPECT_EQ(compression[0].name, "mo_compression_100Hz");
    EXPECT_EQ(compression[0].test, "") << "rows 15-21 are not all there";
    EXPECT_NE(compression[1].test, "");
    auto station = test::makeTestStation();
    test::drawFromWorkingFiles(*station, maximumOutputChart(maximumOutputSources()));
    EXPECT_TRUE(test::labelAt(station->display().graphics, 383, 402, "--", 4));
}

} // namespace
} // namespace qvn
