#pragma once
// The report's tables: for each measurement, every row and figure its verdict
// is about, with its unit, the test's and the master's value as the chart
// screens write them, what the limits allowed and the result as stored.
#include "export/stored_test.h"
#include "verdict/limits.h"

#include <optional>
#include <string>
#include <vector>

namespace qvn {

struct CertificateRow {
    std::string label; // "16.5kHz", "1 dB compression 10,000Hz"
    std::string unit;  // "dB", "%", "dropouts"
    std::string test;
    std::string master;
    std::string allowed; // as judged for a failing row; the limits' rule for the others; "" when unknown
    std::string result;  // "PASS", "FAIL", "NO DATA", "NOT JUDGED", or "-" for a row no limit judges
    bool failing = false;
};

struct CertificateTable {
    TestKind measurement = TestKind::FrequencyResponse;
    std::string name; // "frequency response"
    Verdict verdict = Verdict::NotJudged;
    std::vector<CertificateRow> rows;
};

// The results are the stored verdict's. limits: those the test was judged by
// (the station's limits file when its hash is the stored one), for the rule
// of every row; without them only failing rows say what was allowed.
std::vector<CertificateTable> certificateTables(const StoredTest& test, const std::optional<Limits>& limits);

} // namespace qvn
