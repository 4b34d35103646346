#pragma once
// How a test is built from its files' contents, wherever they come from: the
// one parser behind both readers (a station directory's working files and a
// stored record). Each measurement's rows by the token rule, its curve by the
// numeric rule, each header by line position.
#include "measurement/roll_test.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvn {

// The working-file names of one roll's files; nullptr where it has none.
struct RollFileNames {
    const char* header = nullptr;
    std::array<const char*, 6> curves{};
    std::array<const char*, 6> values{};
};

struct TestFileNames {
    RollFileNames test;
    RollFileNames master;
    const char* bench = nullptr; // the bench file of the test; nullptr where it has none
};

// The automatic test's files against the working master files.
extern const TestFileNames AutomaticTestFiles;
// A single test of the kind against the comparison kept with key M; only that
// measurement's names are set.
TestFileNames singleTestFileNames(TestKind kind);

// A file's content by its working-file name, valid until the next call;
// nullopt when it is not there.
using FileContents = std::function<std::optional<std::string_view>(std::string_view name)>;

// The header's lines as they stand and as every reader but the screens takes them.
Identification identificationOf(const HeaderFile& raw);

// One roll's files as far as they are there.
RollResults readRollResults(const RollFileNames& names, const FileContents& contents);

// The bench file's content read; none for no file or one that names no bus.
std::optional<TestBench> readBench(const std::optional<std::string_view>& content);

} // namespace qvn
