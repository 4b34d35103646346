#pragma once
// The verdict of a stored test: kept as one more file of its record (number
// 15, beside the thirteen working files), so it is written in the record's
// own transaction, travels through the spool with it, and needs no change to
// an archive made before verdicts: a record without it reads NOT JUDGED.
#include "measurement/verdict.h"
#include "platform/isam/isam_backend.h"
#include "storage/archived_files.h"

#include <string>
#include <vector>

namespace qvn {

inline constexpr int VerdictFileNumber = 15;
// What a record keeps, in number order: the thirteen working files, the verdict, the bench
// (archive_bench.h), the master's files.
inline constexpr size_t StoredFilesPerTest = ArchivedFileCount + ArchivedMasterFiles.size() + 2;

// The stored file that keeps the verdict.
StoredFile verdictFile(const TestVerdict& verdict);

// The verdict among a record's stored files (what export and the web view
// read); NOT JUDGED when the record has none.
TestVerdict storedVerdict(const std::vector<StoredFile>& files);

// Reads the verdicts of one stored test after another. A test's verdict text
// is mostly the text of the one before (every pass judged by the same limits
// reads the same), so the last verdict read is kept rather than read again.
class StoredVerdictReader {
public:
    TestVerdict read(const std::vector<StoredFile>& files);

private:
    bool holding_ = false;
    std::string text_;
    TestVerdict verdict_;
};

} // namespace qvn
