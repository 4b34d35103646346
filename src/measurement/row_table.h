#pragma once
// The rows of each measurement, written once: what every reader of a test
// calls a row (the verdict's failing rows, the export's columns, the web view
// and the report), what the chart screen writes beside it, its unit and its
// stimulus. A label and its column can never drift apart because both come
// from here.
#include "core/test_kind.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qvn {

struct TableRow {
    std::string_view label;       // "16.5kHz", "+20.0dB", "80.0Hz", "220Sec"
    std::string_view screenLabel; // beside the value on the chart: "@16.5kHz", "@+20.0dB or 1850nWb/m"
    double stimulus = 0;          // in the table's stimulus unit
};

// A figure derived from a measurement's rows (the compression numbers, the
// noise block, the dropout total).
struct FigureRow {
    std::string_view label;  // "1 dB compression 10,000Hz", "signal to noise ratio"
    std::string_view column; // the export's column: "mo_compression_10000Hz", "sn_ratio"
    std::string_view unit;
};

struct RowTable {
    TestKind measurement = TestKind::FrequencyResponse;
    std::string_view name;         // "frequency response"
    std::string_view columnPrefix; // the export's columns of the rows: "fr" gives "fr_16.5kHz"
    std::string_view unit;         // of every row's value: "dB", "%", "dBm", "dropouts"
    std::string_view stimulusUnit; // "Hz", "dB", "s"
    std::span<const TableRow> rows;
    std::span<const FigureRow> figures; // in the order the verdict numbers them

    // The export's column of row r.
    std::string column(size_t r) const { return std::string(columnPrefix) + "_" + std::string(rows[r].label); }
};

// The table of every measurement, in the order of the chart sequence.
const RowTable& rowTable(TestKind measurement);

// The six tables in the order of the chart sequence.
std::span<const RowTable> rowTables();

// Flutter and wow: the rows before this one are flutter, the rest wow.
inline constexpr size_t FlutterRows = 15;

// The figures of maximum output (one per compression group: lines 1-7, 8-14, 15-21).
inline constexpr size_t CompressionGroups = 3;
// The figures of spectral noise.
inline constexpr size_t HighestNoiseFigure = 0;
inline constexpr size_t NoiseRatioFigure = 1;
inline constexpr size_t LowestNoiseFigure = 2;
// The figure of the dropouts: their total over every time row.
inline constexpr size_t DropoutTotalFigure = 0;

} // namespace qvn
