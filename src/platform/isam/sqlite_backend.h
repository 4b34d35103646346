#pragma once
// The file manager's files as SQLite databases: each named file is one
// database in the station directory holding the records, their key column and
// index, the key description and the files stored with each record.
#include "platform/isam/isam_backend.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

struct sqlite3;

namespace qvn {

class SqliteBackend final : public IsamBackend {
public:
    // Files live in dir; every record written is marked with station.
    SqliteBackend(std::filesystem::path dir, std::string station, IsamAccess access = IsamAccess::ReadWrite);
    ~SqliteBackend() override;

    int build(const std::string& file, const FileDescription& description) override;
    int describe(const std::string& file, FileDescription& description) override;
    int begin() override;
    int commit() override;
    int rollback() override;
    int insert(const std::string& file, const std::string& key, const std::string& image,
               const std::vector<StoredFile>& files, int64_t& recnum) override;
    int readFirst(const std::string& file, RecordRow& row) override;
    int readNext(const std::string& file, const std::string& key, int64_t recnum, RecordRow& row) override;
    int readEqual(const std::string& file, const std::string& key, RecordRow& row) override;
    int remove(const std::string& file, int64_t recnum) override;
    int readStoredFiles(const std::string& file, int64_t recnum, std::vector<StoredFile>& files) override;
    int scan(const std::string& file, const RecordScan& scan, const RecordVisit& visit) override;
    int readRecord(const std::string& file, int64_t recnum, RecordRow& row) override;
    int makeSideTable(const std::string& file, const SideTable& table) override;
    int insertSideRows(const std::string& file, const SideTable& table, const std::vector<SideRow>& rows) override;
    int recordsWithoutRow(const std::string& file, const SideTable& table, int64_t after, int64_t limit,
                          std::vector<int64_t>& recnums) override;
    int sideRowsMark(const std::string& file, const SideTable& table, int64_t& upTo) override;
    int advanceSideRowsMark(const std::string& file, const SideTable& table, int64_t checked) override;
    int querySideTable(const std::string& file, const SideTable& table, const std::string& sql,
                       const std::vector<TableValue>& params, const TableRowVisit& visit) override;
    std::string lastFailure() const override { return failure_; }

    // The schema version this backend builds and reads.
    static constexpr int SchemaVersion = 1;

private:
    class Database;
    // The open database of file, opened on first use; nullptr with error set.
    Database* database(const std::string& file, int& error);
    // Puts db into the open transaction, if there is one.
    int joinTransaction(Database& db);
    // The database of file when its side table is there: ENOENT when it is not.
    Database* sideTableDatabase(const std::string& file, const SideTable& table, int& error);

    std::filesystem::path dir_;
    std::string station_;
    IsamAccess access_;
    bool inTransaction_ = false;
    std::string failure_; // SQLite's words for the last file that would not open
    std::map<std::string, std::unique_ptr<Database>> databases_;
};

} // namespace qvn
