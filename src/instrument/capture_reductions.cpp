#include "instrument/capture_reductions.h"

#include "results/frequency_response_reduction.h"
#include "results/value_list_reduction.h"

namespace qvn {

namespace {

// In the order the charts, the master sets and the archive copies keep them.
constexpr TestKind ValueListKinds[] = {TestKind::ThirdHarmonic, TestKind::MaximumOutput, TestKind::SpectralNoise,
                                       TestKind::FlutterWow, TestKind::Dropout};

} // namespace

void reduceAutomaticTest(Station& station) {
    reduceFrequencyResponse(station, false);
    for (TestKind kind : ValueListKinds) reduceValueList(station, kind, false);
}

void reduceSingleTest(Station& station, TestKind kind) {
    if (kind == TestKind::FrequencyResponse)
        reduceFrequencyResponse(station, true);
    else
        reduceValueList(station, kind, true);
}

} // namespace qvn
