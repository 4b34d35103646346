#pragma once
// Collects one measurement's rows as they are judged: a row outside its limit
// fails the measurement, a row without a reading leaves it without data.
#include "measurement/verdict.h"

#include <string>

namespace qvn {

class MeasurementJudgement {
public:
    explicit MeasurementJudgement(TestKind measurement) { verdict_.measurement = measurement; }

    void noData() { noData_ = true; }
    // Row r of the measurement's table, named and with the unit its row table gives it.
    void failRow(size_t r, std::string value, std::string master, std::string allowed);
    // Figure f of the table's figures, marked as failing row `row`.
    void failFigure(size_t f, size_t row, std::string value, std::string master, std::string allowed);
    // FAIL with every failing row, else NO DATA when a row had no reading, else PASS.
    MeasurementVerdict result() const;

private:
    void fail(FailingRow row);

    MeasurementVerdict verdict_;
    bool noData_ = false;
};

// `value` with `decimals` digits after the point ("-2.7").
std::string decimalText(double value, int decimals);

} // namespace qvn
