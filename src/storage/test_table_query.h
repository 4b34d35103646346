#pragma once
// The questions readers ask of the test table, in SQL with every value bound:
// a list newest (or oldest) first, the verdicts counted by day, one key
// figure's series. Every filter is answered by an index of the table.
#include "platform/isam/isam_backend.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qvn {

// Empty fields do not filter.
struct TestQuery {
    std::string storedFrom;   // stored at or after this UTC time (the archive's text form)
    std::string storedBefore; // stored before it
    std::string station;
    std::string batch;        // the oxide batch exactly (trailing blanks do not count)
    std::string product;      // the product type in any case
    std::string coater;
    std::string rollPrefix;   // the roll's name (batch, coater, roll number joined) begins so
    std::string operatorName;
    std::string verdict;      // PASS, FAIL, NO DATA, NOT JUDGED in any case
    int64_t beforeRecord = 0; // record numbers below this one only; 0: all
    int64_t afterRecord = 0;  // record numbers above this one only; 0: all
};

// One row of the test table.
struct TestRow {
    int64_t record = 0;
    std::string station;
    std::string storedAt;             // UTC text as the archive keeps it
    std::vector<TableValue> values;   // in testTable() column order

    // The text of the column (testTable() index); "" for NULL.
    const std::string& text(size_t column) const;
    std::optional<double> number(size_t column) const;
};

// Every matching row, newest first or oldest first, at most limit (0: all),
// streamed; visit returns false to stop. 0 or the iserrno value (ENOENT: no table yet).
int forEachTestRow(IsamBackend& archive, const TestQuery& query, bool newestFirst, int64_t limit,
                   const std::function<bool(const TestRow&)>& visit);

struct DayVerdicts {
    std::string day; // UTC date: "2026-12-24"
    int64_t pass = 0;
    int64_t fail = 0;
    int64_t other = 0; // NO DATA and NOT JUDGED
};
// The matching tests counted by the UTC day they were stored, oldest day first.
int verdictsByDay(IsamBackend& archive, const TestQuery& query, std::vector<DayVerdicts>& days);

struct FigurePoint {
    int64_t record = 0;
    std::string storedAt;
    std::string roll;
    double value = 0;
};
// The newest `points` matching tests that have a value of the figure (a key
// figure's column name), newest first; IsamBadArgument for a name that is none.
int figureSeries(IsamBackend& archive, const TestQuery& query, const std::string& figure, int64_t points,
                 std::vector<FigurePoint>& series);

// The SQL of a query's conditions and its values, as the questions above send them.
struct BoundConditions {
    std::string where; // "WHERE ..." or ""
    std::vector<TableValue> params;
};
BoundConditions boundConditions(const TestQuery& query);

} // namespace qvn
