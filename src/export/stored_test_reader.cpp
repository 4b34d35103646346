/*
 * Turns archive rows and their files into StoredTest values, either by streaming a scan to a
 * visitor or by fetching one record number. readLast is itself a scan, limited to one row with the
 * newest first. Errors come back as iserrno numbers, which storedTestReadFailure puts into words.
 */
#include "export/stored_test_reader.h"

#include "platform/isam/isam_codes.h"
#include "storage/archive_file.h"

#include <cerrno>

namespace qvn {

int StoredTestReader::forEach(const RecordScan& scan, const StoredTestVisit& visit) {
    return archive_.scan(ArchiveFileName, scan, [&](const RecordRow& row, std::vector<StoredFile>& files) {
        StoredTest test = readStoredTest(row, std::move(files), verdicts_);
        // The answer is held in a variable because the files have to be moved back before the
        // lambda returns.
        const bool going = visit(test);
        // Given back, so that the scan fills them again rather than making new ones.
        files = std::move(test.files);
        return going;
    });
}

int StoredTestReader::read(int64_t recordNumber, StoredTest& test) {
    RecordRow row;
    // The row comes first, so an unknown number ends here before its files are asked for. On
    // either error the caller's test is left unchanged.
    if (int error = archive_.readRecord(ArchiveFileName, recordNumber, row)) return error;
    std::vector<StoredFile> files;
    if (int error = archive_.readStoredFiles(ArchiveFileName, recordNumber, files)) return error;
    test = readStoredTest(row, std::move(files), verdicts_);
    return 0;
}

int StoredTestReader::readLast(StoredTest& test) {
    bool found = false;
    RecordScan newest;
    newest.newestFirst = true;
    newest.limit = 1;
    int error = forEach(newest, [&](const StoredTest& t) {
        // This has to be a copy, as forEach moves the files out of its own test once the visit
        // returns.
        test = t;
        found = true;
        return false;
    });
    if (error) return error;
    // A scan that ends without an error may still have delivered nothing, and found tells the two
    // cases apart.
    return found ? 0 : static_cast<int>(EENDFILE);
}

std::string storedTestReadFailure(int error, const IsamBackend& archive) {
    std::string text;
    switch (error) {
    case ENOENT: text = std::string("no archive file \"") + ArchiveFileName + "\" here (run qvn-station init)"; break;
    case IsamNoRecord: text = "no stored test with that record number"; break;
    case EENDFILE: text = "the archive holds no test"; break;
    case IsamUnreachable: text = "the archive database cannot be reached"; break;
    case IsamBadFile: text = std::string("\"") + ArchiveFileName + "\" is not an archive this station can read"; break;
    default: text = "the archive cannot be read (iserrno " + std::to_string(error) + ")"; break;
    }
    const std::string why = archive.lastFailure();
    return why.empty() ? text : text + ": " + why;
}

} // namespace qvn
