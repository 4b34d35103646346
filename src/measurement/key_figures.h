#pragma once
// The figures of a test that a plant's tools compare roll by roll: the rows of
// the frequency response, third harmonic, flutter and wow and dropout tables,
// the compression averages, the noise block and the dropout total, named and
// labelled by the row tables (so a failing row's label is its column's) and
// valued from the test as the chart screens show it.
#include "measurement/roll_test.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvn {

// Names and labels are the same for every test and live as long as the program.
struct KeyFigure {
    std::string_view name;  // the column of the export: "fr_16.5kHz", "sn_ratio"
    std::string_view label; // as the verdict names the row: "16.5kHz", "signal to noise ratio"
    std::string test;   // as the test's value file holds it ("-1.4", "0.52%", "NODA"), UTF-8; "" when it has none
    std::string master; // the same of the master; "" when it has none
    std::string_view unit;        // of the row or figure: "dB", "%", "dropouts"
    std::optional<size_t> figure; // the row table's derived figure it is; none for a row of the table
    // The test's value as a number, without its unit; none for no data ("", "NODA", "HIGH").
    std::optional<double> testNumber() const;
};

// One measurement's figures, in the order of its chart.
struct KeyFigureGroup {
    std::string_view measurement; // "frequency response", "third harmonic", ...
    std::vector<KeyFigure> figures;
    TestKind kind = TestKind::FrequencyResponse; // the compression figures are maximum output's
};

using KeyFigures = std::vector<KeyFigureGroup>;

// Of the test and of the master it holds.
KeyFigures keyFiguresOf(const RollTest& test);

// The derived figures of one roll's measurement, by the index of its row table's
// figures; none where a row they need has no reading. Empty for a measurement without.
std::vector<std::optional<double>> derivedFigures(TestKind measurement, const MeasurementData& data);

// The working files the figures come from, the test's and the master's.
std::vector<std::string> keyFigureFiles();

// The column names in order, the same for every test.
std::vector<std::string> keyFigureNames();

} // namespace qvn
