/*
 * Collects the value files of a test, picks the limits that apply and hands both to the judging
 * functions. The automatic test takes a pair of files for every measurement from one folder and
 * records the hash of the limits used; a single test takes just its own pair, relative to the
 * current directory. Without a limits book both answer NOT JUDGED before reading any value file.
 */
#include "verdict/working_verdict.h"

#include "results/header_file.h"
#include "results/install_master_set.h"
#include "results/working_file_io.h"
#include "verdict/judge_test.h"

namespace qvn {

// The order is binding: judgeWorkingTest puts entry i into slot i of the readings, so a swapped
// entry would have one measurement judged from another's files.
const std::array<JudgedValueFiles, MeasurementCount> AutomaticValueFiles{{
    {files::FrequencyResponseValues, files::MasterFrequencyResponseValues},
    {files::ThirdHarmonicValues, files::MasterThirdHarmonicValues},
    {files::MaximumOutputValues, files::MasterMaximumOutputValues},
    {files::SpectralNoiseValues, files::MasterSpectralNoiseValues},
    {files::FlutterWowValues, files::MasterFlutterWowValues},
    {files::DropoutValues, files::MasterDropoutValues},
}};

namespace {

struct SingleTestFiles {
    TestKind kind;
    JudgedValueFiles values;
    const char* header;
};

// Only these kinds can be judged as single tests; for MaximumOutput and FlutterWow judgeSingleTest
// finds no entry and answers NotJudged.
constexpr std::array<SingleTestFiles, 4> SingleTests{{
    {TestKind::FrequencyResponse, {files::SingleFrequencyResponseValues, files::ComparisonFrequencyResponseValues},
     files::SingleFrequencyResponseHeader},
    {TestKind::ThirdHarmonic, {files::SingleThirdHarmonicValues, files::ComparisonThirdHarmonicValues},
     files::SingleThirdHarmonicHeader},
    {TestKind::SpectralNoise, {files::SingleSpectralNoiseValues, files::ComparisonSpectralNoiseValues},
     files::SingleSpectralNoiseHeader},
    {TestKind::Dropout, {files::SingleDropoutValues, files::ComparisonDropoutValues}, files::SingleDropoutHeader},
}};

// A missing file reads as empty: its rows have no data.
std::string contentOf(const std::filesystem::path& name) {
    return readWorkingFile(name.string()).value_or(std::string());
}

// An unreadable header gives an empty product type instead of an error, so the test is still
// judged.
std::string productTypeOf(const std::filesystem::path& header) {
    const auto file = readHeaderFile(header.string());
    return file ? file->productType : std::string();
}

} // namespace

TestVerdict judgeWorkingTest(const LimitsReading& limits, const std::filesystem::path& dir) {
    if (!limits.book) return notJudged();
    MeasurementValues test, master;
    for (size_t i = 0; i < MeasurementCount; ++i) {
        test[i] = contentOf(dir / AutomaticValueFiles[i].test);
        master[i] = contentOf(dir / AutomaticValueFiles[i].master);
    }
    // The master set and the roll's header come from dir as well, so a test in another folder is
    // judged by the limits of its own masters and product type.
    TestVerdict verdict = judgeTest(
        test, master, limitsFor(*limits.book, masterSetInUse(dir), productTypeOf(dir / files::RollHeader)));
    verdict.limitsHash = limits.book->hash;
    return verdict;
}

// Reads the limits file anew on each call, so an edited file takes effect at the next verdict.
TestVerdict judgeWorkingTest() { return judgeWorkingTest(readLimitsFile()); }

MeasurementVerdict judgeSingleTest(TestKind kind) {
    const LimitsReading limits = readLimitsFile();
    for (const SingleTestFiles& single : SingleTests) {
        // Without a book every entry is skipped, so missing limits and a kind with no entry both
        // end at the NotJudged return below.
        if (single.kind != kind || !limits.book) continue;
        const Limits& own = limitsFor(*limits.book, masterSetInUse(), productTypeOf(single.header));
        return judgeMeasurement(kind, contentOf(single.values.test), contentOf(single.values.master), own);
    }
    return {kind, Verdict::NotJudged, {}};
}

} // namespace qvn
