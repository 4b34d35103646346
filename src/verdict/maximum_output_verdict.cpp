/*
 * Averages the value rows in three equal groups for both rolls and requires each test average to
 * reach the master's less the allowed shortfall. Averages are compared, not single rows, so one
 * weak row can be offset by others in its group. Failures carry the group's index as their row.
 */
#include "verdict/maximum_output_verdict.h"

#include "verdict/measurement_judgement.h"
#include "verdict/value_reading.h"

#include <array>
#include <optional>
#include <vector>

namespace qvn {

namespace {

// 21 / 3 = 7 rows, so group 1 covers indexes 7 to 13.
constexpr size_t GroupRows = MaximumOutputRows / CompressionNumberCount;
// The frequency each group's average is labelled with on the screen.
constexpr std::array<const char*, CompressionNumberCount> GroupLabels{"10,000Hz", "1,000Hz", "100Hz"};

// None when a row of the group has no reading.
std::optional<double> groupAverage(const std::vector<std::optional<double>>& rows, size_t group) {
    double sum = 0;
    for (size_t i = group * GroupRows; i < (group + 1) * GroupRows; ++i) {
        // Averaging only the rows present would compare different sets of rows between the two
        // rolls.
        if (!rows[i]) return std::nullopt;
        sum += *rows[i];
    }
    return sum / GroupRows;
}

} // namespace

MeasurementVerdict judgeMaximumOutput(std::string_view testValues, std::string_view masterValues,
                                      const MaximumOutputLimits& limits) {
    MeasurementJudgement judgement(TestKind::MaximumOutput);
    if (!limits.belowMasterDb) return judgement.result();
    const auto test = rowReadings(testValues, MaximumOutputRows);
    const auto master = rowReadings(masterValues, MaximumOutputRows);
    for (size_t g = 0; g < CompressionNumberCount; ++g) {
        const auto testAverage = groupAverage(test, g);
        const auto masterAverage = groupAverage(master, g);
        if (!testAverage || !masterAverage) {
            judgement.noData();
            continue;
        }
        // A master average of 10.0 with a limit of 1.5 allows 8.5, so 8.4 fails and 8.5 passes.
        // Higher output than the master's never fails.
        const double allowed = *masterAverage - *limits.belowMasterDb;
        if (*testAverage < allowed - 1e-9)
            judgement.fail({.row = g, .label = GroupLabels[g], .value = decimalText(*testAverage, 1), .unit = "dBm",
                            .master = decimalText(*masterAverage, 1), .allowed = "at least " + decimalText(allowed, 1)});
    }
    return judgement.result();
}

} // namespace qvn
