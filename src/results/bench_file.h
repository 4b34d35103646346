#pragma once
// The bench of a test as a file: a few "key=value" lines, the same text in
// the working file "frbench.qvn" and in the stored record. Tests made before
// benches were kept have none, and read as "not recorded".
#include "core/test_bench.h"

#include <optional>
#include <string>
#include <string_view>

namespace qvn {

std::string benchFileText(const TestBench& bench);

// nullopt for a text that names no bus this station knows.
std::optional<TestBench> parseBenchFile(std::string_view text);

// What a reader shows for a test without a bench.
inline constexpr const char* BenchNotRecorded = "not recorded";

} // namespace qvn
