/*
 * Keeps a table of open files behind small integer handles and turns calls on them into backend
 * operations, with a journal line for changes to files opened with ISTRANS. Calls check handle,
 * access mode and transaction state before the backend is touched, and failures end in fail(). One
 * transaction flag covers all handles, while the read position belongs to each handle. A
 * transactional change needs islogopen, then isopen with ISTRANS, then isbegin.
 */
#include "platform/isam/isam_manager.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qvn {

namespace {

constexpr int MaxRecordLength = 32767;

// Both low bits set (3) is no access mode. ISINOUT | ISTRANS is 0x006, which masks to 2 and
// passes.
bool validAccess(int mode) { return (mode & IsamAccessMask) != IsamAccessMask; }
bool canRead(int mode) { return (mode & IsamAccessMask) != ISOUTPUT; }
bool canWrite(int mode) { return (mode & IsamAccessMask) != ISINPUT; }

} // namespace

IsamManager::IsamManager(std::unique_ptr<IsamBackend> backend) : backend_(std::move(backend)) {}

IsamManager::~IsamManager() {
    // Nothing survives without its commit.
    if (inTransaction_) isrollback();
    iscleanup();
}

void IsamManager::setBackend(std::unique_ptr<IsamBackend> backend) {
    // The rollback must reach the old backend, which holds the transaction. The handles go too,
    // since their descriptions and positions came from it.
    if (inTransaction_) isrollback();
    iscleanup();
    backend_ = std::move(backend);
}

// Success does not reset iserrno_, so it tells something only after a call that returned -1.
int IsamManager::fail(int error) {
    iserrno_ = error;
    return -1;
}

// A handle is an index into files_. The pointer is good only until that slot is closed or cleaned
// up.
IsamManager::OpenFile* IsamManager::file(int handle) {
    if (handle < 0 || handle >= MaxOpenFiles || !files_[static_cast<size_t>(handle)]) return nullptr;
    return &*files_[static_cast<size_t>(handle)];
}

// Does no bounds check: callers first make sure that record holds recordLength bytes. Offset 4 and
// length 6 take bytes 4 to 9, padding and zero bytes included.
std::string IsamManager::keyOf(const OpenFile& f, std::span<const char> record) const {
    const KeyDescription& k = f.description.key;
    return std::string(record.data() + k.offset, static_cast<size_t>(k.length));
}

int IsamManager::islogopen(const std::string& logPath) {
    if (int error = journal_.open(logPath)) return fail(error);
    return 0;
}

int IsamManager::islogclose() {
    // Must come before the close, or the ROLLBACK line would find no open log.
    if (inTransaction_) isrollback();
    journal_.close();
    return 0;
}

int IsamManager::isbegin() {
    if (!journal_.isOpen()) return fail(IsamNoLog);
    if (inTransaction_) return fail(IsamInTransaction);
    if (!backend_) return fail(IsamStorageFailure);
    // The log goes first, so a log that cannot be written leaves the database without an open
    // transaction.
    if (int error = journal_.begin()) return fail(error);
    if (int error = backend_->begin()) return fail(error);
    inTransaction_ = true;
    return 0;
}

int IsamManager::iscommit() {
    if (!inTransaction_) return fail(IsamNoTransaction);
    // Cleared before the outcome is known: a failed commit also ends the transaction, and a later
    // isrollback gets IsamNoTransaction.
    inTransaction_ = false;
    if (int error = backend_->commit()) {
        journal_.rollback();
        return fail(error);
    }
    // The database holds the commit durably now; the log line follows.
    if (int error = journal_.commit()) return fail(error);
    return 0;
}

int IsamManager::isrollback() {
    if (!inTransaction_) return fail(IsamNoTransaction);
    inTransaction_ = false;
    int error = backend_->rollback();
    journal_.rollback();
    return error ? fail(error) : 0;
}

int IsamManager::isbuild(const std::string& name, int recordLength, const KeyDescription& key, int mode) {
    if (!backend_) return fail(IsamStorageFailure);
    // The key must lie inside the record: with length 100 and offset 90, a key of 10 passes and
    // one of 11 is refused.
    if (recordLength <= 0 || recordLength > MaxRecordLength || key.offset < 0 || key.length <= 0 ||
        key.offset + key.length > recordLength || !validAccess(mode))
        return fail(IsamBadArgument);
    FileDescription description{recordLength, key};
    if (int error = backend_->build(name, description)) return fail(error);
    return isopen(name, mode);
}

int IsamManager::isopen(const std::string& name, int mode) {
    if (!validAccess(mode)) return fail(IsamBadArgument);
    if ((mode & ISTRANS) && !journal_.isOpen()) return fail(IsamNoLog);
    if (!backend_) return fail(IsamStorageFailure);
    // The lowest free slot is taken, so handle numbers are reused: with 0, 1 and 2 open, closing 1
    // makes the next isopen return 1.
    auto slot = std::find_if(files_.begin(), files_.end(), [](const auto& f) { return !f.has_value(); });
    if (slot == files_.end()) return fail(IsamTooManyFiles);
    OpenFile f{name, mode, {}, std::nullopt};
    if (int error = backend_->describe(name, f.description)) return fail(error);
    isreclen_ = f.description.recordLength;
    *slot = std::move(f);
    return static_cast<int>(slot - files_.begin());
}

int IsamManager::isclose(int handle) {
    // The transaction is the manager's, not the file's: it outlives the close.
    if (!file(handle)) return fail(IsamNotOpen);
    files_[static_cast<size_t>(handle)].reset();
    return 0;
}

int IsamManager::iscleanup() {
    for (auto& f : files_) f.reset();
    return 0;
}

int IsamManager::iswrite(int handle, std::span<const char> record, const std::vector<StoredFile>& files) {
    OpenFile* f = file(handle);
    if (!f) return fail(IsamNotOpen);
    if (!canWrite(f->mode)) return fail(IsamWrongAccess);
    if (transactional(*f) && !inTransaction_) return fail(IsamNoTransaction);
    const auto length = static_cast<size_t>(f->description.recordLength);
    if (record.size() < length) return fail(IsamBadArgument);
    std::string image(record.data(), length);
    int64_t recnum = 0;
    // The backend assigns recnum, so the journal line can only be written after the insert.
    if (int error = backend_->insert(f->name, keyOf(*f, record), image, files, recnum)) return fail(error);
    isrecnum_ = recnum;
    if (transactional(*f))
        if (int error = journal_.write(f->name, recnum, image)) return fail(error);
    return 0;
}

int IsamManager::iswriterow(int handle, const SideTable& table, const std::vector<TableValue>& values) {
    OpenFile* f = file(handle);
    if (!f) return fail(IsamNotOpen);
    if (!canWrite(f->mode)) return fail(IsamWrongAccess);
    if (transactional(*f) && !inTransaction_) return fail(IsamNoTransaction);
    // isread through any handle also sets isrecnum_, so call this straight after the iswrite it
    // belongs to.
    if (isrecnum_ <= 0) return fail(IsamNoCurrent);
    if (int error = backend_->insertSideRow(f->name, table, isrecnum_, values)) return fail(error);
    return 0;
}

int IsamManager::isread(int handle, std::span<char> record, int mode) {
    OpenFile* f = file(handle);
    if (!f) return fail(IsamNotOpen);
    if (!canRead(f->mode)) return fail(IsamWrongAccess);
    const auto length = static_cast<size_t>(f->description.recordLength);
    if (record.size() < length) return fail(IsamBadArgument);
    RecordRow row;
    int error = 0;
    switch (mode) {
    case ISFIRST: error = backend_->readFirst(f->name, row); break;
    case ISNEXT:
        // The position is key and record number together, so duplicates are not skipped: after (A,
        // 3) comes (A, 7), then (B, 2).
        error = f->current ? backend_->readNext(f->name, f->current->key, f->current->recnum, row)
                           : backend_->readFirst(f->name, row);
        break;
    case ISEQUAL: error = backend_->readEqual(f->name, keyOf(*f, record), row); break;
    default: return fail(IsamBadArgument);
    }
    // A failed read, end of file included, leaves the position and the caller's buffer as they
    // were.
    if (error) return fail(error);
    std::copy_n(row.image.begin(), std::min(row.image.size(), length), record.begin());
    isrecnum_ = row.recnum;
    isstation_ = row.station;
    f->current = std::move(row);
    return 0;
}

int IsamManager::isdelcurr(int handle) {
    OpenFile* f = file(handle);
    if (!f) return fail(IsamNotOpen);
    if (!canWrite(f->mode)) return fail(IsamWrongAccess);
    if (!f->current) return fail(IsamNoCurrent);
    if (transactional(*f) && !inTransaction_) return fail(IsamNoTransaction);
    // Deletes the record this handle read last; iswrite does not move that position.
    if (int error = backend_->remove(f->name, f->current->recnum)) return fail(error);
    // The position stays, so ISNEXT goes on with the record after the deleted one.
    if (transactional(*f))
        if (int error = journal_.remove(f->name, f->current->recnum, f->current->image)) return fail(error);
    return 0;
}

int IsamManager::isreadfiles(int handle, std::vector<StoredFile>& files) {
    OpenFile* f = file(handle);
    if (!f) return fail(IsamNotOpen);
    if (!canRead(f->mode)) return fail(IsamWrongAccess);
    if (!f->current) return fail(IsamNoCurrent);
    files.clear();
    if (int error = backend_->readStoredFiles(f->name, f->current->recnum, files)) return fail(error);
    return 0;
}

} // namespace qvn
