/*
 * Routes each measurement's test and master values to the function that judges it, together with
 * that measurement's own block of limits. judgeTest runs this over all measurements and then
 * combines the results into one verdict. Nothing is read from disk or kept between calls.
 */
#include "verdict/judge_test.h"

#include "verdict/dropout_verdict.h"
#include "verdict/flutter_wow_verdict.h"
#include "verdict/frequency_response_verdict.h"
#include "verdict/maximum_output_verdict.h"
#include "verdict/spectral_noise_verdict.h"
#include "verdict/third_harmonic_verdict.h"

namespace qvn {

namespace {

// Block and Judge are deduced from the arguments, so pairing a judge with another measurement's
// limits does not compile.
template <typename Block, typename Judge>
MeasurementVerdict judged(TestKind measurement, const std::optional<Block>& limits, Judge judge,
                          std::string_view test, std::string_view master) {
    // Judges take their limits by reference and expect them to exist, so an absent block ends
    // here, before any values are read.
    if (!limits) return {measurement, Verdict::NotJudged, {}};
    return judge(test, master, *limits);
}

} // namespace

MeasurementVerdict judgeMeasurement(TestKind measurement, std::string_view testValues, std::string_view masterValues,
                                    const Limits& limits) {
    switch (measurement) {
    case TestKind::FrequencyResponse:
        return judged(measurement, limits.frequencyResponse, judgeFrequencyResponse, testValues, masterValues);
    case TestKind::ThirdHarmonic:
        return judged(measurement, limits.thirdHarmonic, judgeThirdHarmonic, testValues, masterValues);
    case TestKind::MaximumOutput:
        return judged(measurement, limits.maximumOutput, judgeMaximumOutput, testValues, masterValues);
    case TestKind::SpectralNoise:
        return judged(measurement, limits.spectralNoise, judgeSpectralNoise, testValues, masterValues);
    case TestKind::FlutterWow:
        return judged(measurement, limits.flutterWow, judgeFlutterWow, testValues, masterValues);
    // Dropouts are handled by the return after the switch, which gives every path a return value.
    case TestKind::Dropout: break;
    }
    return judged(measurement, limits.dropouts, judgeDropouts, testValues, masterValues);
}

TestVerdict judgeTest(const MeasurementValues& test, const MeasurementValues& master, const Limits& limits) {
    TestVerdict verdict;
    // One index picks the measurement, its test values and its master values, so both arrays must
    // be filled in JudgedMeasurements order. The combined verdict needs all the entries and
    // therefore comes after the loop.
    for (size_t i = 0; i < MeasurementCount; ++i)
        verdict.measurements[i] = judgeMeasurement(JudgedMeasurements[i], test[i], master[i], limits);
    verdict.verdict = combinedVerdict(verdict.measurements);
    return verdict;
}

} // namespace qvn
