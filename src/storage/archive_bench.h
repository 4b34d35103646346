#pragma once
// The bench of a stored test (core/test_bench.h): one more file of its record
// (number 16, after the verdict), written in the record's own transaction and
// kept through the spool with it. A record stored before benches were kept
// has none, and every reader says so.
#include "core/test_bench.h"
#include "platform/isam/isam_backend.h"

#include <optional>
#include <vector>

namespace qvn {

inline constexpr int BenchFileNumber = 16;

// The stored file that keeps the bench.
StoredFile benchFile(const TestBench& bench);

// The bench among a record's stored files; none when the record has none.
std::optional<TestBench> storedBench(const std::vector<StoredFile>& files);

} // namespace qvn
