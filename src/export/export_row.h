#pragma once
// The columns of the export, the same for every test and both formats: when
// and where the test was stored, the roll's identification in full, the
// verdict, the key figures of the test and of its master, then the bench that
// measured it. Texts are UTF-8 (typed characters are code page 437).
#include "export/stored_test.h"

#include <string>
#include <string_view>
#include <vector>

namespace qvn {

// The version of the columns, named in the README; a new column goes at the end.
inline constexpr int ExportColumnsVersion = 3;

// The column holding the failing rows (JSON: an array; CSV: the rows joined by "; ").
inline constexpr const char* FailingRowsColumn = "failing_rows";

// The bench's columns, last: the bus with its adapter ("SIMULATED BENCH", "PROLOGIX
// 10.0.0.5:1234, adapter ..."), "yes" or "no", the program's version; all three
// empty for a test stored before benches were kept.
inline constexpr const char* BusColumn = "bus";
inline constexpr const char* SimulatedColumn = "simulated";
inline constexpr const char* ProgramVersionColumn = "program_version";

std::vector<std::string> exportColumns();

struct ExportRow {
    int64_t record = 0;
    std::vector<std::string> values;      // one per column; the failing rows' column holds them joined
    std::vector<std::string> failingRows; // the verdict's failing rows
};

ExportRow exportRowOf(const StoredTest& test);

} // namespace qvn
