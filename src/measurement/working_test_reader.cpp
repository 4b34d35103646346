/*
 * Gathers a test and its master from a station directory into one RollTest. The public readers
 * differ only in the file names they choose and in whether a missing file is an error; readTest
 * does the work for all but the master-only reader. It first checks that a test is there at all,
 * then reads both sides through one shared file source, and for the screens checks completeness
 * last.
 */
#include "measurement/working_test_reader.h"

#include "measurement/roll_test_reading.h"
#include "results/incomplete_test_mark.h"
#include "results/install_master_set.h"
#include "results/working_file_failure.h"
#include "results/working_file_io.h"

namespace qvn {

namespace {

// The returned view points into the closure's own buffer, which the next successful read replaces,
// so a caller must finish with one file's text before asking for another.
FileContents filesIn(const std::filesystem::path& dir) {
    return [dir, content = std::string()](std::string_view name) mutable -> std::optional<std::string_view> {
        auto read = readWorkingFile((dir / name).string());
        if (!read) return std::nullopt;
        content = std::move(*read);
        return content;
    };
}

// The value and header files each screen writes from, in the order the
// screens are shown: the first one missing is the one the station names.
void requireFiles(const TestFileNames& names, const RollTest& test) {
    for (size_t k = 0; k < names.test.values.size(); ++k) {
        // A null name marks a measurement this set of files doesn't have, so nothing is required
        // for it.
        if (!names.test.values[k]) continue;
        // A test marked incomplete may lack values, but its headers and all the master's files are
        // still required. Headers are checked inside the loop, after the first named measurement's
        // values: a missing test header is therefore reported before the second measurement's
        // values.
        if (!test.incomplete && !test.test.measurements[k].valuesRead)
            throw WorkingFileFailure(WorkingFileFailure::Kind::NotOpened, names.test.values[k]);
        if (!test.master.measurements[k].valuesRead)
            throw WorkingFileFailure(WorkingFileFailure::Kind::NotOpened, names.master.values[k]);
        if (!test.test.identification)
            throw WorkingFileFailure(WorkingFileFailure::Kind::NotOpened, names.test.header);
        if (!test.master.identification)
            throw WorkingFileFailure(WorkingFileFailure::Kind::NotOpened, names.master.header);
    }
}

std::optional<RollTest> readTest(const std::filesystem::path& dir, const TestFileNames& names, TestKind first,
                                 bool forScreens) {
    const auto firstValues = names.test.values[static_cast<size_t>(first)];
    // A file that cannot even be looked at (a loop of links) is not there.
    std::error_code error;
    // The null check must come first, since the path is built from this name; it is also how a
    // kind without a single test ends as nullopt.
    if (!firstValues || !std::filesystem::exists(dir / firstValues, error) ||
        !std::filesystem::exists(dir / names.test.header, error))
        return std::nullopt;
    const FileContents contents = filesIn(dir);
    RollTest test;
    test.incomplete = testMarkedIncomplete((dir / names.test.header).string());
    test.test = readRollResults(names.test, contents);
    test.master = readRollResults(names.master, contents);
    test.masterSet = masterSetInUse(dir);
    if (names.bench) test.bench = readBench(contents(names.bench));
    // Runs only after everything is read, because it judges by the valuesRead flags, the
    // identifications and the incomplete mark set above.
    if (forScreens) requireFiles(names, test);
    return test;
}

} // namespace

std::optional<RollTest> readWorkingTest(const std::filesystem::path& dir) {
    return readTest(dir, AutomaticTestFiles, TestKind::FrequencyResponse, false);
}

std::optional<RollTest> readWorkingSingleTest(const std::filesystem::path& dir, TestKind kind) {
    return readTest(dir, singleTestFileNames(kind), kind, false);
}

std::optional<RollTest> readWorkingTestForScreens(const std::filesystem::path& dir) {
    return readTest(dir, AutomaticTestFiles, TestKind::FrequencyResponse, true);
}

std::optional<RollTest> readWorkingSingleTestForScreens(const std::filesystem::path& dir, TestKind kind) {
    return readTest(dir, singleTestFileNames(kind), kind, true);
}

RollResults readWorkingMaster(const std::filesystem::path& dir) {
    return readRollResults(AutomaticTestFiles.master, filesIn(dir));
}

} // namespace qvn
