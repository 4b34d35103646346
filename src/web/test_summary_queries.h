#pragma once
// The list's search and the overview's counts over tests in memory, newest
// first: how the catalogue over the stored files answers them (a catalogue
// over a table of tests answers the same queries in SQL).
#include "web/test_catalogue.h"

#include <optional>
#include <string>
#include <vector>

namespace qvn {

TestSummary summaryOf(const StoredTest& test);

// The first failing row in words ("maximum output at 1 dB compression
// 10,000Hz: 6.9 dBm, master 8.7, allowed at least 7.2"), empty when none failed.
std::string whyText(const TestSummary& test);

// A cause by the export's column of its row ("fr_16.5kHz") and back; nullopt for no such row.
std::string causeKey(const FailureCause& cause);
std::optional<FailureCause> parseCauseKey(const std::string& key);
// "frequency response 16.5kHz": the measurement and the row table's label.
std::string causeLabel(const FailureCause& cause);

// The verdicts in the order a sort by verdict gives them ascending: the worst first.
int verdictRank(Verdict verdict);

// `cut`: the tests are only the newest of the archive's.
TestSearchResult searchSummaries(const std::vector<TestSummary>& newestFirst, const TestSearchQuery& query, bool cut);
Overview overviewOf(const std::vector<TestSummary>& newestFirst, const OverviewQuery& query, bool cut);

// The local day of a stored time: "2026-12-24"; empty when it is no time.
std::string localDay(const std::string& storedAt);

} // namespace qvn
