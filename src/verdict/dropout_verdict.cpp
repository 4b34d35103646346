/*
 * Holds the dropout counts of the roll under test to a maximum per row and a maximum for their
 * sum, either of which may be absent. One pass over the rows reports those above their own maximum
 * and builds the sums; the total is judged afterwards, and only if no row lacked a reading. The
 * master's counts serve only as text beside a failure.
 */
#include "verdict/dropout_verdict.h"

#include "verdict/measurement_judgement.h"
#include "verdict/value_reading.h"

#include <optional>
#include <string>

namespace qvn {

namespace {

constexpr int LastSeconds = 220;
constexpr int SecondsPerRow = 20;

// Row 0 gives 220Sec and row 10 gives 220 - 20 * 10 = 20Sec.
std::string timeLabel(size_t row) { return std::to_string(LastSeconds - SecondsPerRow * static_cast<int>(row)) + "Sec"; }

std::string masterText(const std::optional<double>& master) { return master ? decimalText(*master, 0) : "none"; }

} // namespace

MeasurementVerdict judgeDropouts(std::string_view testValues, std::string_view masterValues,
                                 const DropoutLimits& limits) {
    MeasurementJudgement judgement(TestKind::Dropout);
    if (!limits.perTimeMaximumCount && !limits.totalMaximumCount) return judgement.result();
    const auto test = rowReadings(testValues, DropoutRows);
    const auto master = rowReadings(masterValues, DropoutRows);
    double total = 0, masterTotal = 0;
    bool complete = true, masterComplete = true;
    for (size_t r = 0; r < DropoutRows; ++r) {
        masterComplete = masterComplete && master[r].has_value();
        masterTotal += master[r].value_or(0.0);
        // A gap makes the total unknown, but later rows are still held to their own maximum.
        if (!test[r]) {
            complete = false;
            continue;
        }
        total += *test[r];
        if (limits.perTimeMaximumCount && *test[r] > *limits.perTimeMaximumCount + 1e-9)
            judgement.fail({.row = r, .label = timeLabel(r), .value = decimalText(*test[r], 0), .unit = "dropouts",
                            .master = masterText(master[r]),
                            .allowed = "at most " + decimalText(*limits.perTimeMaximumCount, 0)});
    }
    // A partial sum could look low enough to pass, so a gap counts as no data instead. The total
    // can fail alone: eleven rows of 14 each stay under 30 but add up to 154, above 150.
    if (!complete) judgement.noData();
    else if (limits.totalMaximumCount && total > *limits.totalMaximumCount + 1e-9)
        judgement.fail({.row = DropoutTotalRow, .label = "all times", .value = decimalText(total, 0), .unit = "dropouts",
                        .master = masterComplete ? decimalText(masterTotal, 0) : "none",
                        .allowed = "at most " + decimalText(*limits.totalMaximumCount, 0)});
    return judgement.result();
}

} // namespace qvn
