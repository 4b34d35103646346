#pragma once
// The query strings of the pages and the API: filters, paging and the trend's
// figure, checked before any reading. An empty value is no filter (an empty
// form field); anything else the view cannot use is a BadQuery (status 400),
// named, never silently dropped.
#include "web/test_catalogue.h"
#include "web/web_exchange.h"

#include <map>
#include <stdexcept>
#include <string>

namespace qvn {

struct BadQuery : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

inline constexpr int DefaultTrendPoints = 200;
inline constexpr const char* DefaultTrendFigure = "sn_ratio";
inline constexpr int LargestTrendPoints = 1000;

// The verdicts a filter may name, as stored.
inline constexpr const char* VerdictChoices[] = {"PASS", "FAIL", "NO DATA", "NOT JUDGED"};

TestListQuery parseTestListQuery(const QueryParameters& parameters);
TrendQuery parseTrendQuery(const QueryParameters& parameters);
TestSearchQuery parseTestSearchQuery(const QueryParameters& parameters);
// Without since and until: the last OverviewDays days, today included.
OverviewQuery parseOverviewQuery(const QueryParameters& parameters);

inline constexpr int OverviewDays = 30;

// The sort keys of the list's columns, as its links name them.
struct OrderChoice {
    TestOrder order;
    const char* key; // "verdict"
};
inline constexpr OrderChoice OrderChoices[] = {
    {TestOrder::Stored, "stored"}, {TestOrder::Station, "station"}, {TestOrder::Batch, "batch"},
    {TestOrder::Product, "product"}, {TestOrder::Coater, "coater"}, {TestOrder::Roll, "roll"},
    {TestOrder::Operator, "operator"}, {TestOrder::Verdict, "verdict"}, {TestOrder::Why, "why"}};

// The search without its order and page, as a query string; then with its order.
std::string searchFiltersQuery(const TestSearchQuery& query);
std::string searchOrderQuery(const TestSearchQuery& query);
// The Gage R&R page's selection and its figure (empty: every figure).
GrrQuery parseGrrQuery(const QueryParameters& parameters);

// The selection as a query string ("batch=K12&product=PT7"), empty fields left out.
std::string selectionQuery(const TestSelection& selection);

// The record number of a path piece: digits only, at least 1.
std::optional<int64_t> parseRecordNumber(const std::string& text);

} // namespace qvn
