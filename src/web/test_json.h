#pragma once
// The JSON of the API: tests, one test in full, a trend series and errors.
// nlohmann::json escapes every string; typed texts go in as UTF-8.
#include "assurance/control_limits.h"
#include "web/test_catalogue.h"
#include "web/trend_figure.h"

#include <nlohmann/json.hpp>

#include <string>

namespace qvn {

// The short form of the list: identification, station, time and verdict.
nlohmann::json testSummaryJson(const StoredTest& test);
// Everything: both identifications, verdict with failing rows, key figures, links.
nlohmann::json testJson(const StoredTest& test);
// A row of the list: identification, station, time, verdict and why it failed.
nlohmann::json listedTestJson(const TestSummary& test);
// `spec`: each point's tolerance limits (none given: none drawn).
nlohmann::json trendJson(const TrendQuery& query, const std::vector<TrendPoint>& points,
                         const std::optional<ControlLimits>& limits, const std::vector<ToleranceLimits>& spec = {});
nlohmann::json errorJson(int status, const std::string& message);

// The links of a test's own pages and files.
std::string testPagePath(int64_t record);
std::string chartImagePath(int64_t record, size_t screen); // screen from 1
std::string chartDrawingPath(int64_t record, size_t screen); // the SVG
std::string exportPath(int64_t record, const char* extension); // "csv" or "json"
std::string reportPath(int64_t record);

} // namespace qvn
