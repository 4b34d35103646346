#pragma once
// What the web view asks of the archive: a page of stored tests, newest first,
// one test, a key figure's series across tests, a search, an overview and the Gage R&R of repeated rolls.
#include "assurance/grr_report.h"
#include "assurance/spc_report.h"
#include "export/iso_time.h"
#include "export/stored_test.h"
#include "measurement/verdict.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qvn {

inline constexpr int DefaultPageSize = 50;
inline constexpr int LargestPageSize = 200;
// Most tests, newest first, that a search or the overview looks at.
inline constexpr int64_t LargestSearch = 20000;

// The filters of the list and the trends, as the query string gives them.
struct TestSelection {
    std::string since; // as given, for the links and the form
    std::string until;
    std::optional<IsoTime> sinceTime;
    std::optional<IsoTime> untilTime;
    std::string batch;
    std::string product;
    std::string coater;
    std::string station;
    std::string verdict;
    std::string roll; // the roll's name (batch, coater, roll number) begins so
};

struct TestListQuery {
    TestSelection selection;
    int64_t before = 0; // record numbers below this one only (the next page); 0: from the newest
    int pageSize = DefaultPageSize;
};

struct TestListPage {
    std::vector<StoredTest> tests;
    // Where the next (older) page starts; 0 when there is none.
    int64_t nextBefore = 0;
};

struct TrendQuery {
    TestSelection selection;
    std::string figure; // a key figure's column name: "sn_ratio"
    int points = 0;     // the newest this many tests that have the figure
};

struct GrrQuery {
    TestSelection selection;
    std::string figure; // empty: every figure
};

struct TrendPoint {
    int64_t record = 0;
    std::string storedAt;
    std::string roll; // batch, coater and roll number as the archive copies are named
    double value = 0;
    std::optional<double> master; // the master's value of the figure, when it is a number
    std::string product;          // the roll's product type, whose limits apply
    MasterSet masterSet = MasterSet::NewBase;
};

// A row or figure of a measurement that failed, by the row table's label: what
// the Pareto counts and a search may ask for.
struct FailureCause {
    TestKind measurement = TestKind::FrequencyResponse;
    std::string label; // "16.5kHz", "1 dB compression 10,000Hz"
    auto operator<=>(const FailureCause&) const = default;
};

// What the list and the overview know of a test, as a table of tests would
// hold it: one row a test, no measurement data.
struct TestSummary {
    int64_t record = 0;
    std::string storedAt; // UTC, as the archive keeps it
    std::string station;
    HeaderFile identification; // the typed text, normalised
    Verdict verdict = Verdict::NotJudged;
    std::vector<FailingRow> failingRows; // as stored, in the measurements' order
    std::optional<TestBench> bench;      // none for a test stored before benches were kept
};

// How a search text meets a field: any case, trailing blanks ignored, from its start or anywhere in it.
enum class TextMatch { Prefix, Contains };

// Which bench measured the tests a search keeps: real instruments, or the simulated bench or a replay.
// A test stored before benches were kept is neither.
enum class BenchChoice { Any, Real, Simulated };

// The list's columns it may be sorted by.
enum class TestOrder { Stored, Station, Batch, Product, Coater, Roll, Operator, Verdict, Why };

// The list's search: each identification text as a search text (not an exact
// value), the time and verdict of the selection, a failing row, an order and a page.
struct TestSearchQuery {
    TestSelection selection; // batch, product, coater and station searched as `match` says
    std::string roll;        // the roll number, or the roll's name ("K124507")
    std::string operatorName;
    TextMatch match = TextMatch::Prefix;
    std::optional<FailureCause> cause; // only tests that failed on this row
    BenchChoice bench = BenchChoice::Any;
    TestOrder order = TestOrder::Stored;
    bool ascending = false; // Stored descending: newest first
    int64_t before = 0;     // record numbers below this one only (the next page newest first); 0: all
    int offset = 0;         // the page starts after this many matching tests
    int pageSize = DefaultPageSize;
};

struct TestSearchResult {
    std::vector<TestSummary> tests; // the page, in the order asked for
    int64_t matching = 0;           // every test the search matches, not only this page's (`before` aside)
    bool more = false;              // more tests follow this page
    int64_t newest = 0;             // the newest stored test's record number, whatever matched
    // Only the newest LargestSearch tests were looked at; older ones exist.
    bool cut = false;
};

// The overview's period and the filters within it.
struct OverviewQuery {
    TestSelection selection; // since and until always set (the parser's default: the last 30 days)
    int lastFailures = 10;
};

struct YieldCount {
    std::string key; // the day ("2026-12-24", local), station, product, batch or coater
    int tests = 0;
    int passed = 0;
    int failed = 0; // the rest had no data or were not judged
};

struct ParetoBar {
    FailureCause cause;
    int tests = 0; // tests of the period that failed on this row
};

struct Overview {
    std::vector<YieldCount> days; // every day of the period, oldest first, days without tests included
    std::vector<YieldCount> stations, products, batches, coaters; // most tests first
    std::vector<ParetoBar> pareto;                               // most failures first
    std::vector<TestSummary> lastFailures;                       // newest first
    int tests = 0;
    bool cut = false;   // as TestSearchResult::cut
    int64_t newest = 0; // as TestSearchResult::newest
};

// The archive could not be read; the reason went to the server's log, the
// client only learns that it failed.
struct ArchiveUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TestCatalogue {
public:
    virtual ~TestCatalogue() = default;
    virtual TestListPage list(const TestListQuery& query) = 0;
    virtual std::optional<StoredTest> test(int64_t record) = 0;
    // Oldest first.
    virtual std::vector<TrendPoint> trend(const TrendQuery& query) = 0;
    virtual TestSearchResult search(const TestSearchQuery& query) = 0;
    virtual Overview overview(const OverviewQuery& query) = 0;
    // The newest stored test's record number, 0 for none: what a page polls to learn of new tests.
    virtual int64_t newestRecord() = 0;
    // The Gage R&R of the selected tests, the tolerances by dir's "limits.toml".
    virtual GrrStudy gageStudy(const GrrQuery& query, const std::filesystem::path& dir) = 0;
    // The figure's series per product type with its Western Electric rules and capability (spc_report.h).
    virtual std::vector<SpcSeries> spc(const TrendQuery& query, const std::filesystem::path& dir) = 0;
};

} // namespace qvn
