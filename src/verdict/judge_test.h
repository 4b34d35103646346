#pragma once
// The judgement of a whole test: a pure function of the roll under test, its
// master and the limits.
#include "measurement/roll_test.h"
#include "verdict/limits.h"
#include "verdict/limits_file.h"
#include "measurement/verdict.h"

namespace qvn {

// NOT JUDGED for a measurement without limits.
MeasurementVerdict judgeMeasurement(TestKind measurement, const MeasurementData& test, const MeasurementData& master,
                                    const Limits& limits);

// Every measurement and their combined verdict; limitsHash is left to the caller.
TestVerdict judgeTest(const RollResults& test, const RollResults& master, const Limits& limits);

// The limits a test is judged by: its master set's, with the roll's product
// type's own keys over them (the product type as typed, without the editor's padding).
const Limits& limitsOf(const LimitsBook& book, const RollTest& test);

// The test by the limits of the book, with the book's hash; NOT JUDGED
// throughout without a book.
TestVerdict judgeRollTest(const RollTest& test, const LimitsReading& limits);

} // namespace qvn
