/*
 * Finds records without a row in the test table and writes their rows in batches. Each round asks
 * for the next record numbers past `after`, reads those records with their summary files, writes
 * the rows in one transaction and then moves the archive's mark. The mark moves only after the
 * commit, so a stop in between leaves it too low rather than too high, and the next run looks at
 * those records again.
 */
#include "storage/test_table_catch_up.h"

#include "storage/archive_file.h"
#include "storage/stored_value.h"
#include "storage/test_table.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

namespace qvn {

namespace {

struct ReadRecord {
    RecordRow row;
    std::vector<StoredFile> files;
};

// The records of the batch with the files their rows are made of, read
// whole before anything is written (a scan's visitor must not write).
int readBatch(IsamBackend& archive, const std::vector<int64_t>& recnums, std::vector<ReadRecord>& records) {
    RecordScan scan;
    // Both bounds are exclusive, hence one less and one more: record numbers 5, 7 and 9 scan from
    // after 4 to before 10. recnums must not be empty and must be ascending.
    scan.afterRecord = recnums.front() - 1;
    scan.beforeRecord = recnums.back() + 1;
    scan.onlyFiles = summaryFiles();
    records.clear();
    size_t next = 0;
    return archive.scan(ArchiveFileName, scan, [&](const RecordRow& row, std::vector<StoredFile>& files) {
        while (next < recnums.size() && recnums[next] < row.recnum) ++next;
        if (next < recnums.size() && recnums[next] == row.recnum) records.push_back({row, std::move(files)});
        return next < recnums.size();
    });
}

int indexBatch(IsamBackend& archive, const std::vector<ReadRecord>& records, StoredVerdictReader& verdicts) {
    std::vector<SideRow> rows;
    rows.reserve(records.size());
    // The rows are worked out before the transaction begins, so it is open only for the writing.
    for (const ReadRecord& record : records)
        rows.push_back({record.row.recnum, testTableRow(storedValueOf(record.row.image, record.files, verdicts))});
    if (int error = archive.begin()) return error;
    if (int error = archive.insertSideRows(ArchiveFileName, testTable(), rows)) {
        // One failed insert gives up the whole batch, and the error returned is the insert's.
        archive.rollback();
        return error;
    }
    return archive.commit();
}

// Lists the missing records without a limit and counts them, so the time and memory it takes grow
// with their number.
int64_t countMissing(IsamBackend& archive, int64_t after, int& error) {
    std::vector<int64_t> all;
    error = archive.recordsWithoutRow(ArchiveFileName, testTable(), after, std::numeric_limits<int64_t>::max(), all);
    return static_cast<int64_t>(all.size());
}

int64_t newestRow(IsamBackend& archive, int& error) {
    int64_t newest = 0;
    error = archive.querySideTable(ArchiveFileName, testTable(), "SELECT max(recnum) FROM {table}", {},
                                   [&](const std::vector<TableValue>& row) {
                                       // On an empty table max() gives one row with NULL, and
                                       // newest stays 0. Numbers arrive as double.
                                       if (const auto* n = std::get_if<double>(&row[0]))
                                           newest = static_cast<int64_t>(*n);
                                       return false;
                                   });
    return newest;
}

} // namespace

CatchUp indexMissingTests(IsamBackend& archive, const CatchUpProgress& progress, int64_t most) {
    CatchUp result;
    if ((result.error = archive.makeSideTable(ArchiveFileName, testTable())) != 0) return result;
    int64_t after = 0;
    if ((result.error = archive.sideRowsMark(ArchiveFileName, testTable(), after)) != 0) return result;
    if (progress) {
        // The comma runs the count first, then tests the error it has set.
        if ((result.toIndex = countMissing(archive, after, result.error)), result.error) return result;
        progress(0, result.toIndex);
    }
    StoredVerdictReader verdicts;
    std::vector<int64_t> recnums;
    std::vector<ReadRecord> records;
    // With a limit the loop can end without looking again, so complete stays false even if the
    // last batch happened to be the last one needed.
    while (most == 0 || result.indexed < most) {
        // With most 1200 the batches ask for 500, 500 and 200.
        const int64_t batch = most == 0 ? CatchUpBatch : std::min(CatchUpBatch, most - result.indexed);
        if ((result.error = archive.recordsWithoutRow(ArchiveFileName, testTable(), after, batch, recnums)) != 0)
            return result;
        if (recnums.empty()) {
            result.complete = true;
            // Every record up to the newest row has its own: the next look starts there.
            const int64_t newest = newestRow(archive, result.error);
            if (!result.error && newest > after)
                result.error = archive.advanceSideRowsMark(ArchiveFileName, testTable(), newest);
            break;
        }
        if ((result.error = readBatch(archive, recnums, records)) != 0) return result;
        if ((result.error = indexBatch(archive, records, verdicts)) != 0) return result;
        // Counts the records actually read and written, which can be fewer than were asked for
        // when some were deleted in between.
        result.indexed += static_cast<int64_t>(records.size());
        after = recnums.back();
        // A record gone meanwhile (deleted) needs no row: the mark passes it all the same.
        if ((result.error = archive.advanceSideRowsMark(ArchiveFileName, testTable(), after)) != 0) return result;
        // Records stored during the run can push the count past the first total; the larger of the
        // two keeps progress from passing its end.
        if (progress) progress(result.indexed, std::max(result.toIndex, result.indexed));
    }
    return result;
}

bool testsMissing(IsamBackend& archive, int& error) {
    int64_t after = 0;
    // Without a table all records lack their row, so the answer is true with ENOENT left in error;
    // with other errors it is false.
    if ((error = archive.sideRowsMark(ArchiveFileName, testTable(), after)) != 0) return error == ENOENT;
    std::vector<int64_t> recnums;
    error = archive.recordsWithoutRow(ArchiveFileName, testTable(), after, 1, recnums);
    return !error && !recnums.empty();
}

} // namespace qvn
