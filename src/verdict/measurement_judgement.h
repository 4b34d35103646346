#pragma once
// Collects one measurement's rows as they are judged: a row outside its limit
// fails the measurement, a row without a reading leaves it without data.
#include "verdict/verdict.h"

#include <string>

namespace qvn {

class MeasurementJudgement {
public:
    explicit MeasurementJudgement(TestKind measurement) { verdict_.measurement = measurement; }

    void noData() { noData_ = true; }
    void fail(FailingRow row);
    // FAIL with every failing row, else NO DATA when a row had no reading, else PASS.
    MeasurementVerdict result() const;

private:
    MeasurementVerdict verdict_;
    bool noData_ = false;
};

// `value` with `decimals` digits after the point ("-2.7").
std::string decimalText(double value, int decimals);

} // namespace qvn
