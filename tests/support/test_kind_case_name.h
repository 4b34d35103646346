#pragma once
// Names for the cases of tables with one case per measurement.
#include "core/test_kind.h"

#include <string>

namespace qvn::test {

inline std::string testKindCaseName(TestKind kind) {
    switch (kind) {
    case TestKind::FrequencyResponse: return "FrequencyResponse";
    case TestKind::ThirdHarmonic: return "ThirdHarmonic";
    case TestKind::MaximumOutput: return "MaximumOutput";
    case TestKind::SpectralNoise: return "SpectralNoise";
    case TestKind::FlutterWow: return "FlutterWow";
    case TestKind::Dropout: return "Dropout";
    }
    return "UnknownKind";
}

} // namespace qvn::test
