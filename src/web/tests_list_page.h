#pragma once
// The tests list: filters, the newest tests first, a link to the older ones.
#include "web/test_catalogue.h"

#include <string>

namespace qvn {

std::string testsListPage(const TestListQuery& query, const TestListPage& page);

// The filter fields shared by the list and the trends page.
std::string selectionFields(const TestSelection& selection);

} // namespace qvn
