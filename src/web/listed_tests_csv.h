#pragma once
// The list's rows as CSV (RFC 4180), in the order shown: what a supervisor
// takes into a spreadsheet.
#include "web/test_catalogue.h"

#include <string>
#include <vector>

namespace qvn {

std::string listedTestsCsv(const std::vector<TestSummary>& tests);

} // namespace qvn
