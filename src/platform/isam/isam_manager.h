#pragma once
// The indexed file manager with the C-ISAM call interface: files of
// fixed-length records read in primary-key order, a transaction that may span
// closes of its files, and a log of every transactional change. Results: 0 or
// a handle on success, -1 on failure with iserrno() telling why.
#include "platform/isam/isam_backend.h"
#include "platform/isam/isam_codes.h"
#include "platform/isam/isam_journal.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qvn {

class IsamManager {
public:
    static constexpr int MaxOpenFiles = 16;

    explicit IsamManager(std::unique_ptr<IsamBackend> backend = nullptr);
    ~IsamManager();
    IsamManager(const IsamManager&) = delete;
    IsamManager& operator=(const IsamManager&) = delete;

    void setBackend(std::unique_ptr<IsamBackend> backend);
    bool hasBackend() const { return backend_ != nullptr; }

    int islogopen(const std::string& logPath);
    int islogclose();
    int isbegin();
    int iscommit();
    int isrollback();

    // Makes an empty file and opens it; the handle, or -1 (IsamFileExists when it is there).
    int isbuild(const std::string& name, int recordLength, const KeyDescription& key, int mode);
    int isopen(const std::string& name, int mode);
    int isclose(int handle);
    // Closes every file still open.
    int iscleanup();

    // Adds record (its first recordLength bytes) with the files that belong to it, in one step.
    int iswrite(int handle, std::span<const char> record, const std::vector<StoredFile>& files = {});
    // ISFIRST, ISNEXT, or ISEQUAL with the key taken from record; fills record.
    int isread(int handle, std::span<char> record, int mode);
    // The side table's row of the record written last, in the same transaction (values in column order).
    int iswriterow(int handle, const SideTable& table, const std::vector<TableValue>& values);
    int isdelcurr(int handle);
    // The files stored with the record read last.
    int isreadfiles(int handle, std::vector<StoredFile>& files);

    int iserrno() const { return iserrno_; }
    // The backend underneath, for readers of its side tables; nullptr when none is set.
    IsamBackend* isbackend() { return backend_.get(); }
    // The record number of the record read or written last.
    int64_t isrecnum() const { return isrecnum_; }
    // The record length of the file opened or built last.
    int isreclen() const { return isreclen_; }
    // The station that wrote the record read last.
    const std::string& isstation() const { return isstation_; }
    // The storage's own words for the last failure underneath, for service messages.
    std::string isfailure() const { return backend_ ? backend_->lastFailure() : std::string(); }

private:
    struct OpenFile {
        std::string name;
        int mode = 0;
        FileDescription description;
        std::optional<RecordRow> current;
    };

    int fail(int error);
    OpenFile* file(int handle);
    std::string keyOf(const OpenFile& f, std::span<const char> record) const;
    bool transactional(const OpenFile& f) const { return (f.mode & ISTRANS) != 0; }

    std::unique_ptr<IsamBackend> backend_;
    IsamJournal journal_;
    bool inTransaction_ = false;
    std::array<std::optional<OpenFile>, MaxOpenFiles> files_;
    int iserrno_ = 0;
    int64_t isrecnum_ = 0;
    int isreclen_ = 0;
    std::string isstation_;
};

} // namespace qvn
