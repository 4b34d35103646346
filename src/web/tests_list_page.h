#pragma once
// The list of stored tests: the search form, the matching tests with why
// each failed, sortable columns, the count, paging and the CSV and JSON of
// exactly the rows shown.
#include "web/test_catalogue.h"

#include <string>

namespace qvn {

std::string testsListPage(const TestSearchQuery& query, const TestSearchResult& result);

// The filter fields of the list and the trends (time, batch, product, coater, station, verdict).
std::string selectionFields(const TestSelection& selection);

// "/tests?batch=K12&sort=verdict": a list of tests with this query string.
std::string testsListPath(const std::string& query);

} // namespace qvn
