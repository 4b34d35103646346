#pragma once
// Reads stored tests out of the archive without a station: for the export,
// the report and the web view. The archive is opened by its own backend
// (see makeIsamBackend); nothing here writes to it.
#include "export/stored_test.h"
#include "platform/isam/isam_backend.h"

#include <functional>

namespace qvn {

// Sees one test; returns false to end the reading there.
using StoredTestVisit = std::function<bool(const StoredTest&)>;

class StoredTestReader {
public:
    explicit StoredTestReader(IsamBackend& archive) : archive_(archive) {}

    // Every test the scan selects, one at a time, in the order they were
    // stored (newest first if the scan says so). 0, or the iserrno value:
    // ENOENT when there is no archive file.
    int forEach(const RecordScan& scan, const StoredTestVisit& visit);
    // The test of that record number; IsamNoRecord when there is none.
    int read(int64_t recordNumber, StoredTest& test);
    // The test stored last; EENDFILE when the archive holds none.
    int readLast(StoredTest& test);

private:
    IsamBackend& archive_;
    StoredVerdictReader verdicts_;
};

// What went wrong, for a person: "no archive file \"oxfile\" here", ...
std::string storedTestReadFailure(int error, const IsamBackend& archive);

} // namespace qvn
