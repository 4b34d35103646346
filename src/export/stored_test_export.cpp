/*
 * Exports the selected tests chunk by chunk. Each round takes the next record numbers from the
 * test table, reads those records' files in one scan, and moves the query past the last number. An
 * error from either reading ends the export at once, with the rows written so far left in the
 * writer.
 */
#include "export/stored_test_export.h"

#include "export/export_row.h"
#include "export/stored_test_reader.h"

namespace qvn {

namespace {

// Matching records asked of the test table at a time; their stored files are then read in one scan.
constexpr int64_t Chunk = 500;

} // namespace

int exportStoredTests(IsamBackend& archive, const StoredTestFilter& filter, ExportWriter& writer,
                      const std::function<bool()>& keepGoing) {
    TestQuery query = filter.query();
    StoredTestReader reader(archive);
    std::vector<int64_t> records;
    bool going = true;
    while (going) {
        records.clear();
        if (int error = forEachTestRow(archive, query, false, Chunk, [&](const TestRow& row) {
                records.push_back(row.record);
                return true;
            }))
            return error;
        if (records.empty()) break;
        RecordScan scan;
        // Both bounds are exclusive, hence one less and one more: records 40, 47 and 52 are
        // scanned from after 39 to before 53.
        scan.afterRecord = records.front() - 1;
        scan.beforeRecord = records.back() + 1;
        scan.onlyFiles = summaryFiles();
        // The scan also meets records the filter did not select. Both sides run upwards, so one
        // index is enough: at test 41 it rests on 47, and 41 is passed over.
        size_t next = 0;
        if (int error = reader.forEach(scan, [&](const StoredTest& test) {
                while (next < records.size() && records[next] < test.recordNumber) ++next;
                if (next < records.size() && records[next] == test.recordNumber) {
                    writer.write(exportRowOf(test));
                    going = keepGoing();
                }
                return going && next < records.size();
            }))
            return error;
        query.afterRecord = records.back();
        // A chunk that is not full was the last. After exactly 500 one more round is made, which
        // ends on finding no records.
        going = going && records.size() == static_cast<size_t>(Chunk);
    }
    return 0;
}

} // namespace qvn
