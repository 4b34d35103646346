/*
 * Runs one archive scan limited to the summary files, writes a row for each test the filter also
 * matches, and asks keepGoing after every test read, written or not.
 */
#include "export/stored_test_export.h"

#include "export/export_row.h"
#include "export/stored_test_reader.h"

namespace qvn {

int exportStoredTests(IsamBackend& archive, const StoredTestFilter& filter, ExportWriter& writer,
                      const std::function<bool()>& keepGoing) {
    RecordScan scan = filter.scan();
    scan.onlyFiles = summaryFiles();
    return StoredTestReader(archive).forEach(scan, [&](const StoredTest& test) {
        if (filter.matches(test)) writer.write(exportRowOf(test));
        return keepGoing();
    });
}

} // namespace qvn
