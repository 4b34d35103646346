#pragma once
// What the web view asks of the archive: a page of stored tests, newest first,
// one test, a key figure's series across tests and the tests counted by day.
#include "export/iso_time.h"
#include "export/stored_test.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qvn {

inline constexpr int DefaultPageSize = 50;
inline constexpr int LargestPageSize = 200;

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

struct TrendPoint {
    int64_t record = 0;
    std::string storedAt;
    std::string roll; // batch, coater and roll number as the archive copies are named
    double value = 0;
};

// One day's tests by verdict (UTC days).
struct DayCounts {
    std::string day; // "2026-12-24"
    int64_t pass = 0;
    int64_t fail = 0;
    int64_t other = 0; // NO DATA, NOT JUDGED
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
    // The selected tests counted by day, oldest first.
    virtual std::vector<DayCounts> overview(const TestSelection& selection) = 0;
};

} // namespace qvn
