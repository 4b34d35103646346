#pragma once
// A stored test as the test table lists it, without a stored file read: its
// record, station and time, both identifications, the verdict and each
// measurement's (no failing rows, no figures). What a list shows of a test.
#include "export/stored_test.h"
#include "storage/test_table_query.h"

namespace qvn {

StoredTest listedTest(const TestRow& row);

} // namespace qvn
