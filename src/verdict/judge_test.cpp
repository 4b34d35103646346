/*
 * Turns a roll, its master and the limits into a full verdict. judgeRollTest picks the limits
 * through limitsOf, judgeTest runs judgeMeasurement for each judged measurement and combines the
 * outcomes, and judgeMeasurement sends each one to its own judge function. No state is kept
 * between calls.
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

// Keeps the check for a missing block in one place, so the judge functions can take their limits
// by reference and need not know about absent blocks.
template <typename Block, typename Judge>
MeasurementVerdict judged(TestKind measurement, const std::optional<Block>& limits, Judge judge,
                          const MeasurementData& test, const MeasurementData& master) {
    if (!limits) return {measurement, Verdict::NotJudged, {}};
    return judge(test, master, *limits);
}

} // namespace

MeasurementVerdict judgeMeasurement(TestKind measurement, const MeasurementData& test, const MeasurementData& master,
                                    const Limits& limits) {
    switch (measurement) {
    case TestKind::FrequencyResponse:
        return judged(measurement, limits.frequencyResponse, judgeFrequencyResponse, test, master);
    case TestKind::ThirdHarmonic: return judged(measurement, limits.thirdHarmonic, judgeThirdHarmonic, test, master);
    case TestKind::MaximumOutput: return judged(measurement, limits.maximumOutput, judgeMaximumOutput, test, master);
    case TestKind::SpectralNoise: return judged(measurement, limits.spectralNoise, judgeSpectralNoise, test, master);
    case TestKind::FlutterWow: return judged(measurement, limits.flutterWow, judgeFlutterWow, test, master);
    // Leaves the switch so that the dropout return below ends the function on every path.
    case TestKind::Dropout: break;
    }
    return judged(measurement, limits.dropouts, judgeDropouts, test, master);
}

TestVerdict judgeTest(const RollResults& test, const RollResults& master, const Limits& limits) {
    TestVerdict verdict;
    // The arrays share one index: position i must mean the same measurement in JudgedMeasurements
    // and in both sets of results.
    for (size_t i = 0; i < MeasurementCount; ++i)
        verdict.measurements[i] =
            judgeMeasurement(JudgedMeasurements[i], test.measurements[i], master.measurements[i], limits);
    verdict.verdict = combinedVerdict(verdict.measurements);
    return verdict;
}

const Limits& limitsOf(const LimitsBook& book, const RollTest& test) {
    // A roll without identification is looked up under an empty product type. The returned
    // reference points into the book, not to this local string, so the book must outlive its use.
    const std::string productType = test.test.identification ? test.test.identification->text.productType : "";
    return limitsFor(book, test.masterSet, productType);
}

TestVerdict judgeRollTest(const RollTest& test, const LimitsReading& limits) {
    if (!limits.book) return notJudged();
    TestVerdict verdict = judgeTest(test.test, test.master, limitsOf(*limits.book, test));
    // Set here because judgeTest sees only the chosen limits, not the book they came from.
    verdict.limitsHash = limits.book->hash;
    return verdict;
}

} // namespace qvn
