/*
 * Looks up the working files of a single test by its kind, and builds the names of master set
 * files. Both functions only compute names and open no file. A kind with no single run gives
 * nullopt, so callers must test the result before using it.
 */
#include "results/working_file_names.h"

#include <stdexcept>

namespace qvn {

namespace files {

std::optional<SingleTestFiles> singleTestFiles(TestKind kind) {
    switch (kind) {
    case TestKind::FrequencyResponse:
        // Filled by position, and every member is a const char*, so two swapped names would still
        // compile. The comparison group ends with its header, while the first group starts with
        // one.
        return SingleTestFiles{SingleFrequencyResponseHeader,     SingleFrequencyResponseCapture,
                               SingleFrequencyResponseCurve,      SingleFrequencyResponseValues,
                               ComparisonFrequencyResponseCurve,  ComparisonFrequencyResponseValues,
                               ComparisonFrequencyResponseHeader, SingleFrequencyResponseBench};
    case TestKind::ThirdHarmonic:
        return SingleTestFiles{SingleThirdHarmonicHeader,     SingleThirdHarmonicCapture,
                               SingleThirdHarmonicCurve,      SingleThirdHarmonicValues,
                               ComparisonThirdHarmonicCurve,  ComparisonThirdHarmonicValues,
                               ComparisonThirdHarmonicHeader, SingleThirdHarmonicBench};
    case TestKind::SpectralNoise:
        return SingleTestFiles{SingleSpectralNoiseHeader,     SingleSpectralNoiseCapture,
                               SingleSpectralNoiseCurve,      SingleSpectralNoiseValues,
                               ComparisonSpectralNoiseCurve,  ComparisonSpectralNoiseValues,
                               ComparisonSpectralNoiseHeader, SingleSpectralNoiseBench};
    case TestKind::Dropout:
        return SingleTestFiles{SingleDropoutHeader,     SingleDropoutCapture,         SingleDropoutCurve,
                               SingleDropoutValues,     ComparisonDropoutCurve,       ComparisonDropoutValues,
                               ComparisonDropoutHeader, SingleDropoutBench};
    // Listed by name with no default, so a compiler that warns about unhandled enumerators can
    // point out a new kind.
    case TestKind::MaximumOutput:
    case TestKind::FlutterWow:
        break;
    }
    return std::nullopt;
}

} // namespace files

std::string masterSetFileName(MasterSet set, int number) {
    // Checked first, so 0 or 15 throws and no name outside the mapping is built.
    if (number < 1 || number > MasterSetFileCount) throw std::out_of_range("master set file number out of range");
    // Numbers are not padded: WashBase with 4 gives "wb4.qvn".
    return (set == MasterSet::NewBase ? "nb" : "wb") + std::to_string(number) + ".qvn";
}

} // namespace qvn
