/*
 * Gives four kinds of single test their missing comparison files by copying members of the NewBase
 * master set. Those set files must already be in the directory, so the starter masters have to be
 * installed first.
 */
#include "install/install_single_test_comparisons.h"

#include "install/name_taken.h"
#include "results/copy_working_file.h"
#include "results/working_file_names.h"

#include <stdexcept>

namespace qvn {

namespace {

// The set files of the automatic test's result of the same kind.
struct ComparisonSource {
    // The numbers are positions in the master set; Dropout, for example, copies files 13 and 14 as
    // its curve and values.
    TestKind kind;
    int curveNumber;
    int valuesNumber;
};

constexpr ComparisonSource ComparisonSources[] = {
    {TestKind::FrequencyResponse, 1, 2},
    {TestKind::ThirdHarmonic, 5, 6},
    {TestKind::SpectralNoise, 9, 10},
    {TestKind::Dropout, 13, 14},
};
// The set has one header for all its measurements, so each kind copies the same file 3.
constexpr int HeaderNumber = 3;

} // namespace

std::vector<std::string> installSingleTestComparisons(const std::filesystem::path& dir) {
    std::vector<std::string> created;
    auto install = [&](int number, const char* target) {
        // The target is checked before the source is touched, so a missing set file matters only
        // when a copy is really needed.
        if (nameTaken(dir / target)) return;
        const std::filesystem::path source = dir / masterSetFileName(MasterSet::NewBase, number);
        if (copyWorkingFile(source.string(), (dir / target).string()) != 0)
            throw std::runtime_error("cannot copy " + source.string() + " to " + (dir / target).string());
        created.push_back(target);
    };
    for (const ComparisonSource& source : ComparisonSources) {
        // The result is used unchecked, so a kind added to the table above must have single-test
        // files.
        const auto single = files::singleTestFiles(source.kind);
        install(source.curveNumber, single->comparisonCurve);
        install(source.valuesNumber, single->comparisonValues);
        install(HeaderNumber, single->comparisonHeader);
    }
    return created;
}

} // namespace qvn
