#pragma once
// The figures of a test that a plant's tools compare roll by roll: the rows of
// the frequency response, third harmonic, flutter and wow and dropout tables,
// the compression averages, and the noise block, each as the chart screens
// read them from the stored files.
#include "platform/isam/isam_backend.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvn {

// Names and labels are the same for every test and live as long as the program.
struct KeyFigure {
    std::string_view name;  // the column of the export: "fr_16.5kHz", "sn_ratio"
    std::string_view label; // as the chart labels the row: "@16.5kHz"
    std::string test;  // as the test's stored file holds it ("-1.4", "0.52%", "NODA"); "" when missing
    std::string master; // the same of the master stored with the test; "" when none was stored
};

// One measurement's figures, in the order of its chart.
struct KeyFigureGroup {
    std::string_view measurement; // "frequency response", "third harmonic", ...
    std::vector<KeyFigure> figures;
};

using KeyFigures = std::vector<KeyFigureGroup>;

// From the files stored with a record (numbers of the archive copies; the
// master's, when it was stored, under StoredMasterNumber).
KeyFigures keyFiguresOf(const std::vector<StoredFile>& files);

// The numbers of the stored files the figures come from, the test's and the master's.
std::vector<int> keyFigureFiles();

// The column names in order, the same for every test.
std::vector<std::string> keyFigureNames();

} // namespace qvn
