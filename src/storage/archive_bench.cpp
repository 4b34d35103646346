/*
 * Wraps a bench as a numbered stored file and finds it again by that number, the first match
 * deciding the result.
 */
#include "storage/archive_bench.h"

#include "results/bench_file.h"

namespace qvn {

StoredFile benchFile(const TestBench& bench) { return {BenchFileNumber, benchFileText(bench)}; }

std::optional<TestBench> storedBench(const std::vector<StoredFile>& files) {
    for (const StoredFile& file : files)
        if (file.number == BenchFileNumber) return parseBenchFile(file.content);
    return std::nullopt;
}

} // namespace qvn
