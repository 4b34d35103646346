#include "storage/archive_transaction.h"

#include "storage/archive_file.h"
#include "storage/test_table.h"

namespace qvn {

namespace {

// Whatever way out an addition takes, a transaction it did not commit is rolled back.
class TransactionGuard {
public:
    explicit TransactionGuard(IsamManager& isam) : isam_(isam) { isam_.isbegin(); }
    ~TransactionGuard() {
        if (!committed_) isam_.isrollback();
    }
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    // A commit that does not reach the disk is a failure, not a success.
    bool commit() {
        committed_ = isam_.iscommit() == 0;
        return committed_;
    }

private:
    IsamManager& isam_;
    bool committed_ = false;
};

} // namespace

ArchiveAddition addToArchive(IsamManager& isam, ArchiveCopy& copy, const BeforeCommit& beforeCommit) {
    using Stop = ArchiveAddition::Stop;
    TransactionGuard transaction(isam);
    int handle = isam.isopen(ArchiveFileName, StoreOpenMode);
    if (handle < 0) return {Stop::AtOpen, isam.iserrno()};
    copy.record.fitTo(isam.isreclen());
    int result = isam.iswrite(handle, copy.record.bytes(), copy.files);
    const int64_t written = isam.isrecnum();
    // The test's row in the test table goes in with its record or not at all.
    if (result == 0) result = isam.iswriterow(handle, testTable(), testTableRow(copy));
    isam.isclose(handle);
    if (result != 0) return {Stop::AtWrite, isam.iserrno()};
    if (beforeCommit && !beforeCommit(written)) return {Stop::BeforeCommit, isam.iserrno(), written};
    if (!transaction.commit()) return {Stop::AtCommit, isam.iserrno(), written};
    return {Stop::Committed, 0, written};
}

} // namespace qvn
