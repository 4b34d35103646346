#pragma once
// A test as a value: the roll under test and the master it is compared with,
// each with its identification and the six measurements' rows and curves, and
// the verdict stored with the test when there is one. It is read once (from a
// station directory's working files or from a stored record) and every reader
// draws, judges, exports and serves this same value.
#include "core/test_bench.h"
#include "core/test_kind.h"
#include "measurement/verdict.h"
#include "results/header_file.h"
#include "results/working_file_names.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qvn {

// The identification of one roll.
struct Identification {
    HeaderFile raw;  // the twelve lines as the file holds them, code page and padding kept: screens and files
    HeaderFile text; // the same with the editor's padding dropped and the code page read as UTF-8: every other reader
};

// One row of a measurement's value table.
struct ValueRow {
    std::string text; // as the value file holds it ("-1.4", "0.52%", "NODA"); empty for a missing row

    // Its number (value_reading.h); none for a missing row, a mark of no data
    // or no number. Read when asked: most readers only show the text.
    std::optional<double> reading() const;
};

// What one roll gave one measurement.
struct MeasurementData {
    bool valuesRead = false;    // the value file was there; without it every row is missing
    std::vector<ValueRow> rows; // exactly as many as the measurement's row table has
    // The curve file's numbers in file order; nullopt when it could not be
    // read, empty when it holds no number (no data, never a flat curve).
    std::optional<std::vector<float>> curve;
};

// One roll's side of a test.
struct RollResults {
    std::optional<Identification> identification; // none when its header could not be read
    std::array<MeasurementData, 6> measurements;  // by TestKind

    const MeasurementData& of(TestKind kind) const { return measurements[static_cast<size_t>(kind)]; }
    MeasurementData& of(TestKind kind) { return measurements[static_cast<size_t>(kind)]; }
};

struct RollTest {
    RollResults test;
    RollResults master;
    // The test's header is marked incomplete: its other files are another run's,
    // so nothing of the test but its identification may be shown or judged.
    bool incomplete = false;
    MasterSet masterSet = MasterSet::NewBase; // the set the master came from, for its limits
    std::optional<TestVerdict> storedVerdict; // the verdict stored with the test
    std::optional<TestBench> bench;           // what measured it; none for a test made before benches were kept
};

} // namespace qvn
