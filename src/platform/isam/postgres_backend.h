#pragma once
// The file manager's files in a shared PostgreSQL database, so that every
// station of a plant stores into and reads from one archive. Each named file
// is a row of isam_files; its records, in key order by an index, are rows of
// isam_records marked with the station that wrote them, and the files stored
// with a record are rows of isam_record_files.
#include "platform/isam/isam_backend.h"
#include "platform/isam/pg_connection.h"

#include <functional>
#include <set>

namespace qvn {

class PostgresBackend final : public IsamBackend {
public:
    // url: a postgresql:// URL without a password (libpq finds that itself);
    // no statement or lock wait lasts longer than timeoutSeconds.
    PostgresBackend(std::string url, std::string station, IsamAccess access = IsamAccess::ReadWrite,
                    int timeoutSeconds = DefaultDatabaseTimeoutSeconds);
    ~PostgresBackend() override;

    // Creates the schema when it is missing, then the file.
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
    std::string lastFailure() const override { return connection_.failure(); }

private:
    // Connects (again, when the connection broke outside a transaction) and
    // checks the schema once a connection.
    int ready();
    // A statement outside a transaction is tried once more on a fresh
    // connection when the old one turns out broken.
    PgResult run(const std::string& sql, const std::vector<PgParam>& params);
    // Runs a change whole or not at all: in the open transaction under a
    // savepoint (so a refused step leaves the transaction usable), else in one of its own.
    int change(const std::function<int()>& steps);
    int readRow(const std::string& sql, const std::vector<PgParam>& params, RecordRow& row, int whenNone);

    // 0 when the side table is there (ENOENT when not); remembered once seen.
    int sideTableThere(const SideTable& table);

    PgConnection connection_;
    std::set<std::string> sideTables_; // seen on this connection's database
    std::string station_;
    IsamAccess access_;
    bool schemaChecked_ = false;
    bool inTransaction_ = false; // between begin and commit/rollback
    bool transactionOpen_ = false; // BEGIN sent on this connection
};

} // namespace qvn
