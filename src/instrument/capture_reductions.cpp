#include "instrument/capture_reductions.h"

#include "results/frequency_response_reduction.h"
#include "results/incomplete_test_mark.h"
#include "results/working_file_names.h"
#include "results/value_list_reduction.h"

namespace qvn {

namespace {

// In the order the charts, the master sets and the archive copies keep them.
constexpr TestKind ValueListKinds[] = {TestKind::ThirdHarmonic, TestKind::MaximumOutput, TestKind::SpectralNoise,
                                       TestKind::FlutterWow, TestKind::Dropout};

} // namespace

void reduceAutomaticTest() {
    reduceFrequencyResponse(false);
    for (TestKind kind : ValueListKinds) reduceValueList(kind, false);
    // Every file of the roll now belongs to its header.
    markTestComplete(files::RollHeader);
}

void reduceSingleTest(TestKind kind) {
    if (kind == TestKind::FrequencyResponse)
        reduceFrequencyResponse(true);
    else
        reduceValueList(kind, true);
    if (const auto single = files::singleTestFiles(kind)) markTestComplete(single->header);
}

} // namespace qvn
