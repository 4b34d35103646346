#pragma once
// The loop of `export` with the columns of version 2: every stored test the
// filter selects in the test table, read with only the stored files its row
// needs, written as it comes.
#include "export/export_writer.h"
#include "export/stored_test_filter.h"
#include "platform/isam/isam_backend.h"

#include <functional>

namespace qvn {

// `keepGoing` is asked after each test read; false ends the export there (the
// output failed). 0, or the iserrno value of the reading (storedTestReadFailure).
int exportStoredTests(IsamBackend& archive, const StoredTestFilter& filter, ExportWriter& writer,
                      const std::function<bool()>& keepGoing);

} // namespace qvn
