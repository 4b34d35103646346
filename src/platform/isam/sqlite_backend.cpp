/*
 * Keeps each named record file in an SQLite database of its own, opened at first use and held with
 * its prepared statements until the backend goes. Work on records looks the database up by name;
 * inserts, removals and mark updates then join the open transaction, if there is one, so a
 * database that is just read takes no write lock. begin sets a flag, while commit and rollback go
 * through the databases that joined and end each one's SQLite transaction. Side tables are made on
 * demand in the same database and tied to its records by recnum.
 */
#include "platform/isam/sqlite_backend.h"

#include "platform/isam/isam_codes.h"
#include "platform/isam/scan_read_ahead.h"
#include "platform/isam/side_table_sql.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <system_error>
#include <unistd.h>

namespace qvn {

namespace {

// A waiting writer of another process gets this long before its write is refused.
constexpr int BusyTimeoutMs = 10000;

// AUTOINCREMENT keeps the number of a deleted record from being given out again, so recnum follows
// the order of insertion. The scan's paging and the side tables' mark compare record numbers and
// rely on that.
constexpr const char* SchemaSql[] = {
    "CREATE TABLE isam_file(record_length INTEGER NOT NULL, key_offset INTEGER NOT NULL, "
    "key_length INTEGER NOT NULL, duplicates INTEGER NOT NULL)",
    "CREATE TABLE records(recnum INTEGER PRIMARY KEY AUTOINCREMENT, key BLOB NOT NULL, image BLOB NOT NULL, "
    "station TEXT NOT NULL, stored_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now')))",
    "CREATE TABLE record_files(recnum INTEGER NOT NULL REFERENCES records(recnum), number INTEGER NOT NULL, "
    "content BLOB NOT NULL, PRIMARY KEY(recnum, number))",
};
// With duplicates allowed, recnum breaks the tie between equal keys, and the index already holds
// the (key, recnum) order the reads ask for. The unique form makes a second record with the same
// key fail with SQLITE_CONSTRAINT, which is how a duplicate is noticed.
constexpr const char* DuplicateIndexSql = "CREATE INDEX records_key ON records(key, recnum)";
constexpr const char* UniqueIndexSql = "CREATE UNIQUE INDEX records_key ON records(key)";

// readRow and scan take these columns by position, 0 to 4, so a change of their order has to be
// made there too.
constexpr const char* SelectColumns = "SELECT recnum, key, image, station, stored_at FROM records ";

// The low byte is SQLite's primary code; extended codes add detail above it.
// SQLITE_CONSTRAINT_UNIQUE, 2067, is 8 * 256 + 19, and 19 is SQLITE_CONSTRAINT. A row and the end
// of the rows both give 0, so a caller that must tell them apart compares the raw code first. A
// busy database or a full disk falls to the default.
int mapError(int rc) {
    switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW: return 0;
    case SQLITE_CONSTRAINT: return IsamDuplicateKey;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR: return IsamBadFile;
    case SQLITE_CANTOPEN: return ENOENT;
    default: return IsamStorageFailure;
    }
}

// Owns one prepared statement. When preparing fails, stmt_ stays null and ok() is false; a step
// then returns SQLITE_MISUSE, which mapError turns into IsamStorageFailure. Parameters are
// numbered from 1, result columns from 0.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return rc_ == SQLITE_OK; }
    // sqlite3_reset alone keeps the bound values, so they are cleared as well: a parameter not
    // bound again is NULL instead of the last caller's value.
    void reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so v may change or go before the step. An
    // empty string binds as an empty blob and not as NULL, because data() is not null, and so
    // passes the NOT NULL columns.
    void bindBlob(int i, const std::string& v) {
        sqlite3_bind_blob(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    void bindText(int i, const std::string& v) {
        sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    void bindInt(int i, int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
    int step() { return sqlite3_step(stmt_); }
    sqlite3_stmt* raw() { return stmt_; }
    int64_t intColumn(int i) { return sqlite3_column_int64(stmt_, i); }
    // The pointer is fetched before the length, since fetching may convert the value and change
    // its size. SQLite gives a null pointer for NULL and for a blob of no length; both come back
    // as an empty string.
    std::string blobColumn(int i) {
        const void* p = sqlite3_column_blob(stmt_, i);
        int n = sqlite3_column_bytes(stmt_, i);
        return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

} // namespace

class SqliteBackend::Database {
public:
    // The cached statements are finalized first, because sqlite3_close_v2 would otherwise keep the
    // connection alive until the last of them is gone.
    ~Database() {
        statements_.clear();
        sqlite3_close_v2(db_);
    }

    // 0, or the iserrno value; a missing file is ENOENT.
    int open(const std::filesystem::path& path, bool create, IsamAccess access = IsamAccess::ReadWrite) {
        // A reader that never writes also never checkpoints the log, so a store beside it is not held up.
        int flags = (access == IsamAccess::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                    SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
        int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
        // SQLite normally leaves a handle in db_ even when opening fails; the destructor closes
        // it. The connection is opened without a mutex, so two threads must not use it at the same
        // time.
        if (rc != SQLITE_OK) return mapError(rc);
        sqlite3_busy_timeout(db_, BusyTimeoutMs);
        // The log and its shared index stay when the writer closes: a reader
        // given the directory read-only (the web view's unit) can open the
        // archive only while they are there.
        if (access == IsamAccess::ReadWrite) {
            int keep = 1;
            sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
        }
        // A commit is on disk when it returns.
        exec(db_, "PRAGMA synchronous=FULL");
        // The station process ends after every test (its warm restart): a checkpoint at each
        // close would cost two syncs, and a new log with two more at the next store. The log
        // is checkpointed as it grows instead, and stays beside the file between processes.
        if (access == IsamAccess::ReadWrite) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return 0;
    }

    sqlite3* db() { return db_; }

    // Statements are cached by their exact SQL text and handed out reset, with no bindings. Asking
    // for the same text again resets the one already in use, so two loops over the same SQL cannot
    // run side by side. The reference stays valid as long as the Database.
    Statement& statement(const std::string& sql) {
        auto& s = statements_[sql];
        if (!s) s = std::make_unique<Statement>(db_, sql.c_str());
        s->reset();
        return *s;
    }

    // Set while this connection is inside a BEGIN made by joinTransaction; the backend's
    // inTransaction_ can be true while this is still false.
    bool inTransaction = false;
    FileDescription description;
    std::set<std::string> sideTables; // known to be there

private:
    sqlite3* db_ = nullptr;
    std::map<std::string, std::unique_ptr<Statement>> statements_;
};

SqliteBackend::SqliteBackend(std::filesystem::path dir, std::string station, IsamAccess access)
    : dir_(std::move(dir)), station_(std::move(station)), access_(access) {}

// Runs while databases_ is still alive, so work that was not committed is undone before the
// connections close.
SqliteBackend::~SqliteBackend() {
    if (inTransaction_) rollback();
}

int SqliteBackend::build(const std::string& file, const FileDescription& description) {
    std::error_code ec;
    std::filesystem::path path = dir_ / file;
    if (std::filesystem::exists(path, ec)) return IsamFileExists;
    // Built aside under a name of this process and linked into place, so a
    // half-built file is never seen and a file built meanwhile is never replaced.
    const std::string building = file + ".building." + std::to_string(::getpid());
    auto removeBuilding = [&] {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(dir_ / (building + suffix), ec);
    };
    // An earlier process with the same number may have ended halfway and left such files behind.
    removeBuilding();
    int error = 0;
    {
        // The block closes the connection before the file is linked under its real name and the
        // building names are removed.
        Database db;
        if ((error = db.open(dir_ / building, true)) != 0) return error;
        // The journal mode cannot change inside a transaction, so it is set before BEGIN. It is
        // stored in the file, which is why open() does not ask for it again. From here rc keeps
        // the first failure and the steps after it are skipped; a transaction left open ends with
        // the connection.
        int rc = exec(db.db(), "PRAGMA journal_mode=WAL");
        rc = rc ? rc : exec(db.db(), "BEGIN");
        for (const char* sql : SchemaSql) rc = rc ? rc : exec(db.db(), sql);
        rc = rc ? rc : exec(db.db(), description.key.duplicates ? DuplicateIndexSql : UniqueIndexSql);
        if (!rc) {
            Statement s(db.db(), "INSERT INTO isam_file VALUES(?, ?, ?, ?)");
            s.bindInt(1, description.recordLength);
            s.bindInt(2, description.key.offset);
            s.bindInt(3, description.key.length);
            s.bindInt(4, description.key.duplicates ? 1 : 0);
            rc = s.step() == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
        }
        rc = rc ? rc : exec(db.db(), ("PRAGMA user_version=" + std::to_string(SchemaVersion)).c_str());
        rc = rc ? rc : exec(db.db(), "COMMIT");
        // Leave no write-ahead log beside the linked file.
        rc = rc ? rc : exec(db.db(), "PRAGMA wal_checkpoint(TRUNCATE)");
        error = rc ? IsamStorageFailure : 0;
    }
    if (!error) {
        // Making a hard link fails when the name is taken, where a rename would replace the file.
        // So of two processes building the same file one wins and the other gets IsamFileExists.
        // Removing the building name afterwards leaves the content under the real one.
        std::filesystem::create_hard_link(dir_ / building, path, ec);
        if (ec) error = std::filesystem::exists(path) ? IsamFileExists : IsamStorageFailure;
    }
    removeBuilding();
    return error;
}

// A database enters the map after its version and description have been read, so a failed attempt
// leaves nothing behind and the next call tries again. The pointer stays valid while the backend
// lives, as entries are not removed.
SqliteBackend::Database* SqliteBackend::database(const std::string& file, int& error) {
    error = 0;
    auto it = databases_.find(file);
    if (it != databases_.end()) return it->second.get();
    std::error_code ec;
    std::filesystem::path path = dir_ / file;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = ENOENT;
        return nullptr;
    }
    auto db = std::make_unique<Database>();
    // The file is there: what keeps it from opening is the storage (a full disk
    // with no room for the write-ahead log), never a missing file.
    if ((error = db->open(path, false, access_)) != 0) {
        if (error == ENOENT) error = IsamStorageFailure;
        return nullptr;
    }
    // Opening does not prove that the file is a database, so wrong content shows here. With
    // SchemaVersion 1, a user_version of 0 or 2 gives IsamBadFile, as does content SQLite calls
    // corrupt; a lock or a read error gives IsamStorageFailure.
    Statement version(db->db(), "PRAGMA user_version");
    const int rc = version.ok() ? version.step() : sqlite3_errcode(db->db());
    if (rc != SQLITE_ROW || version.intColumn(0) != SchemaVersion) {
        error = rc == SQLITE_ROW || mapError(rc) == IsamBadFile ? IsamBadFile : IsamStorageFailure;
        failure_ = sqlite3_errmsg(db->db());
        if (int system = sqlite3_system_errno(db->db())) failure_ += std::string(": ") + std::strerror(system);
        return nullptr;
    }
    Statement d(db->db(), "SELECT record_length, key_offset, key_length, duplicates FROM isam_file");
    if (!d.ok() || d.step() != SQLITE_ROW) {
        error = IsamBadFile;
        return nullptr;
    }
    db->description = {static_cast<int>(d.intColumn(0)),
                       {static_cast<int>(d.intColumn(1)), static_cast<int>(d.intColumn(2)), d.intColumn(3) != 0}};
    return databases_.emplace(file, std::move(db)).first->second.get();
}

int SqliteBackend::describe(const std::string& file, FileDescription& description) {
    int error = 0;
    Database* db = database(file, error);
    if (!db) return error;
    description = db->description;
    return 0;
}

// Called by the writing methods before their first write. Outside a transaction, or when db has
// already joined, it does nothing. BEGIN IMMEDIATE waits up to BusyTimeoutMs for another writer;
// on failure db stays outside, and the backend's transaction is still open for the caller to end.
int SqliteBackend::joinTransaction(Database& db) {
    if (!inTransaction_ || db.inTransaction) return 0;
    // Take the write lock now, so the transaction's own writes never wait halfway.
    int rc = exec(db.db(), "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return IsamStorageFailure;
    db.inTransaction = true;
    return 0;
}

// No database is touched yet: each gets its BEGIN from joinTransaction when it is first written
// to.
int SqliteBackend::begin() {
    inTransaction_ = true;
    return 0;
}

int SqliteBackend::commit() {
    int error = 0;
    for (auto& [name, db] : databases_) {
        if (!db->inTransaction) continue;
        db->inTransaction = false;
        // A COMMIT refused as busy leaves the SQLite transaction open, so it is rolled back here
        // to free the lock. The loop goes on with the other databases, each of which commits by
        // itself: an error means at least one was not committed, not that none was.
        if (exec(db->db(), "COMMIT") != SQLITE_OK) {
            exec(db->db(), "ROLLBACK");
            error = IsamStorageFailure;
        }
    }
    inTransaction_ = false;
    return error;
}

int SqliteBackend::rollback() {
    for (auto& [name, db] : databases_) {
        if (!db->inTransaction) continue;
        db->inTransaction = false;
        // The result is not looked at, since after some failures, such as a full disk, SQLite may
        // have rolled back already and then refuses this statement.
        exec(db->db(), "ROLLBACK");
    }
    inTransaction_ = false;
    return 0;
}

// Outside a transaction the savepoint acts as one, and its RELEASE is the commit, so a failing
// RELEASE is a failed insert. recnum is set before the files are written and counts only when 0 is
// returned. Two files with the same number also break a constraint and give IsamDuplicateKey.
int SqliteBackend::insert(const std::string& file, const std::string& key, const std::string& image,
                          const std::vector<StoredFile>& files, int64_t& recnum) {
    int error = 0;
    Database* db = database(file, error);
    if (!db) return error;
    if ((error = joinTransaction(*db)) != 0) return error;
    // The record and its files go in together or not at all.
    if (exec(db->db(), "SAVEPOINT isam_insert") != SQLITE_OK) return IsamStorageFailure;
    Statement& r = db->statement("INSERT INTO records(key, image, station) VALUES(?, ?, ?)");
    r.bindBlob(1, key);
    r.bindBlob(2, image);
    r.bindText(3, station_);
    int rc = r.step();
    if (rc == SQLITE_DONE) {
        recnum = sqlite3_last_insert_rowid(db->db());
        for (const StoredFile& f : files) {
            Statement& s = db->statement("INSERT INTO record_files(recnum, number, content) VALUES(?, ?, ?)");
            s.bindInt(1, recnum);
            s.bindInt(2, f.number);
            s.bindBlob(3, f.content);
            if ((rc = s.step()) != SQLITE_DONE) break;
        }
    }
    if (rc != SQLITE_DONE) {
        error = (rc & 0xFF) == SQLITE_CONSTRAINT ? IsamDuplicateKey : IsamStorageFailure;
        // ROLLBACK TO undoes the changes but leaves the savepoint in place; the RELEASE takes it
        // away. Without it a transaction would stay open on the connection. Earlier work of a
        // joined transaction is kept.
        exec(db->db(), "ROLLBACK TO isam_insert");
        exec(db->db(), "RELEASE isam_insert");
        return error;
    }
    if (exec(db->db(), "RELEASE isam_insert") != SQLITE_OK) return IsamStorageFailure;
    return 0;
}

namespace {

// whenNone is the caller's code for "no row": EENDFILE for reads in sequence, IsamNoRecord for
// reads of a certain record. row is left as it was unless 0 is returned.
int readRow(Statement& s, RecordRow& row, int whenNone) {
    int rc = s.step();
    if (rc == SQLITE_DONE) return whenNone;
    if (rc != SQLITE_ROW) return mapError(rc);
    row.recnum = s.intColumn(0);
    row.key = s.blobColumn(1);
    row.image = s.blobColumn(2);
    row.station = s.blobColumn(3);
    row.storedAt = s.blobColumn(4);
    // A statement left on its row would hold a read snapshot open.
    s.reset();
    return 0;
}

} // namespace

int SqliteBackend::readFirst(const std::string& file, RecordRow& row) {
    int error = 0;
    Database* db = database(file, error);
    if (!db) return error;
    Statement& s = db->statement(std::string(SelectColumns) + "ORDER BY key, recnum LIMIT 1");
    return readRow(s, row, EENDFILE);
}

// The pair compares key first, then recnum. After ("A", 3), with ("A", 7) and ("B", 5) stored, the
// next is ("A", 7) and then ("B", 5), though 5 is less than 7. The record started from need not
// exist any more, so a sequence can go on after its current record was removed.
int SqliteBackend::readNext(const std::string& file, const std::string& key, int64_t recnum, RecordRow& row) {
    int error = 0;
    Database* db = database(file, error);
    if (!db) return error;
    Statement& s = db->statement(std::string(SelectColumns) + "WHERE (key, recnum) > (?, ?) ORDER BY key, recnum LIMIT 1");
    s.bindBlob(1, key);
    s.bindInt(2, recnum);
    return readRow(s, row, EENDFILE);
}

// Keys are blobs, compared byte by byte and over their whole length, so "AB" does not find "AB"
// followed by blanks. Among equal keys the lowest recnum is returned.
int SqliteBackend::readEqual(const std::string& file, const std::string& key, RecordRow& row) {
    int error = 0;
    Database* db = database(file, error);
    if (!db) return error;
    Statement& s = db->statement(std::string(SelectColumns) + "WHERE key = ? ORDER BY key, recnum LIMIT 1");
    s.bindBlob(1, key);
    return readRow(s, row, IsamNoRecord);
}

int SqliteBackend::remove(const std::string& file, int64_t recnum) {
    int error = 0;
    Database* db = database(file, error);
    if (!db) return error;
    if ((error = joinTransaction(*db)) != 0) return error;
    if (exec(db->db(), "SAVEPOINT isam_remove") != SQLITE_OK) return IsamStorageFailure;
    // The files go before the record they refer to. If no such record turns up, the savepoint
    // brings back whatever was deleted here. sqlite3_changes leaves out rows deleted by triggers,
    // so side rows do not disturb the test for a missing record.
    Statement& f = db->statement("DELETE FROM record_files WHERE recnum = ?");
    f.bindInt(1, recnum);
    int rc = f.step();
    if (rc == SQLITE_DONE) {
        Statement& r = db->statement("DELETE FROM records WHERE recnum = ?");
        r.bindInt(1, recnum);
        rc = r.step();
        if (rc == SQLITE_DONE && sqlite3_changes(db->db()) == 0) error = IsamNoRecord;
    }
    if (rc != SQLITE_DONE || error) {
        exec(db->db(), "ROLLBACK TO isam_remove");
        exec(db->db(), "RELEASE isam_remove");
        return error ? error : IsamStorageFailure;
    }
    return exec(db->db(), "RELEASE isam_remove") == SQLITE_OK ? 0 : IsamStorageFailure;
}

int SqliteBackend::readRecord(const std::string& file, int64_t recnum, RecordRow& row) {
    int error = 0;
    Database* db = database(file, error);
    if (!db) return error;
    Statement& s = db->statement(std::string(SelectColumns) + "WHERE recnum = ?");
    s.bindInt(1, recnum);
    return readRow(s, row, IsamNoRecord);
}

namespace {

// Does the work of blobColumn, but into a string that exists already, so its room is used again
// from record to record.
void assignBlob(std::string& to, Statement& s, int column) {
    const void* p = sqlite3_column_blob(s.raw(), column);
    to.assign(p ? static_cast<const char*>(p) : "", static_cast<size_t>(sqlite3_column_bytes(s.raw(), column)));
}

} // namespace

int SqliteBackend::scan(const std::string& file, const RecordScan& scan, const RecordVisit& visit) {
    int error = 0;
    Database* db = database(file, error);
    if (!db) return error;
    // An empty parameter switches its condition off. stored_at has a fixed-width form with the
    // largest unit first, so comparing text compares time; the first bound is included, the second
    // is not.
    std::string sql = std::string(SelectColumns) +
                      "WHERE (?1 = '' OR stored_at >= ?1) AND (?2 = '' OR stored_at < ?2) AND (?3 = '' OR station = ?3) ";
    // A plain bound on the record number, so that a later page starts where it is, not by skipping.
    if (scan.beforeRecord > 0) sql += "AND recnum < ?4 ";
    // The parameters carry their numbers, so ?5 stays 5 when the condition with ?4 is left out.
    if (scan.afterRecord > 0) sql += "AND recnum > ?5 ";
    sql += "ORDER BY recnum";
    sql += scan.newestFirst ? " DESC" : "";
    // These statements belong to this scan instead of the cache, where another call with the same
    // text would reset them. While records is on a row its read snapshot stays open, so a long
    // scan sees one state of the file.
    Statement records(db->db(), sql.c_str());
    // Every file of a record is stepped over, as storage keeps them one after
    // another; the ones not asked for are only not copied (picking them in the
    // statement would cost a search of the file index for each).
    Statement files(db->db(), "SELECT number, content FROM record_files WHERE recnum = ? ORDER BY number");
    if (!records.ok() || !files.ok()) return IsamBadFile;
    records.bindText(1, scan.storedFrom);
    records.bindText(2, scan.storedBefore);
    records.bindText(3, scan.station);
    if (scan.beforeRecord > 0) records.bindInt(4, scan.beforeRecord);
    if (scan.afterRecord > 0) records.bindInt(5, scan.afterRecord);
    auto asked = [&](int number) {
        return scan.onlyFiles.empty() ||
               std::find(scan.onlyFiles.begin(), scan.onlyFiles.end(), number) != scan.onlyFiles.end();
    };
    // Written by readBatch on the reading thread and looked at here after readAhead has returned,
    // when that thread is done. It tells why the reading ended.
    int rc = SQLITE_OK;
    int64_t read = 0;
    // Into the places of the records read before, so that their texts keep their room;
    // never beyond the scan's limit (the last test alone is read with one).
    auto readBatch = [&](ScanBatch& batch) {
        while (batch.size < ScanBatchRecords) {
            // rc still holds the SQLITE_DONE of the last record's files, so ending at the limit
            // counts as success.
            if (scan.limit > 0 && read == scan.limit) return false;
            if ((rc = records.step()) != SQLITE_ROW) return false;
            ++read;
            ScannedRecord& record = batch.next();
            record.row.recnum = records.intColumn(0);
            assignBlob(record.row.key, records, 1);
            assignBlob(record.row.image, records, 2);
            assignBlob(record.row.station, records, 3);
            assignBlob(record.row.storedAt, records, 4);
            // SQLite refuses to bind to a statement that was stepped and not reset since.
            files.reset();
            files.bindInt(1, record.row.recnum);
            // Counts the files kept for this record. If the place held three files and this record
            // has two, the first two are overwritten and the resize drops the third.
            size_t held = 0;
            while ((rc = files.step()) == SQLITE_ROW) {
                const int number = static_cast<int>(files.intColumn(0));
                if (!asked(number)) continue;
                if (held == record.files.size()) record.files.emplace_back();
                record.files[held].number = number;
                assignBlob(record.files[held].content, files, 1);
                ++held;
            }
            record.files.resize(held);
            if (rc != SQLITE_DONE) {
                // A record cut short by a failed step is not handed on.
                --batch.size;
                return false;
            }
        }
        return true;
    };
    int64_t visited = 0;
    // Visits are counted apart from reads, because the reader runs ahead of the caller. The
    // connection has no mutex and the reader is using it, so visit must not work on this same file
    // through this backend.
    const bool readToTheEnd = readAhead(readBatch, [&](const RecordRow& row, std::vector<StoredFile>& stored) {
        ++visited;
        return visit(row, stored) && (scan.limit <= 0 || visited < scan.limit);
    });
    // The visitor or the limit ended the scan, so an error the reader met further on is not
    // reported.
    if (!readToTheEnd) return 0;
    return rc == SQLITE_DONE ? 0 : mapError(rc);
}

// A recnum without files, or without a record, gives an empty list and 0. After an error, files
// may hold those read until then.
int SqliteBackend::readStoredFiles(const std::string& file, int64_t recnum, std::vector<StoredFile>& files) {
    int error = 0;
    Database* db = database(file, error);
    if (!db) return error;
    Statement& s = db->statement("SELECT number, content FROM record_files WHERE recnum = ? ORDER BY number");
    s.bindInt(1, recnum);
    files.clear();
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) files.push_back({static_cast<int>(s.intColumn(0)), s.blobColumn(1)});
    return rc == SQLITE_DONE ? 0 : mapError(rc);
}

namespace {

// A row's stored_at is the record's, which a station of any version writes.
constexpr const char* SettledBefore = "strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '-5 minutes')";

bool tableThere(sqlite3* db, const std::string& name) {
    Statement s(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    s.bindText(1, name);
    return s.ok() && s.step() == SQLITE_ROW;
}

std::string markTable(const SideTable& table) { return quotedName(table.name + "_mark"); }

// The third alternative, std::monostate, is bound as NULL.
void bindValue(Statement& s, int i, const TableValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) s.bindText(i, *text);
    else if (const auto* number = std::get_if<double>(&value)) sqlite3_bind_double(s.raw(), i, *number);
    else sqlite3_bind_null(s.raw(), i);
}

} // namespace

// ENOENT stands for a missing file as well as a missing table. A table once found is remembered,
// which saves the search of sqlite_master on later calls.
SqliteBackend::Database* SqliteBackend::sideTableDatabase(const std::string& file, const SideTable& table, int& error) {
    Database* db = database(file, error);
    if (!db) return nullptr;
    if (db->sideTables.count(table.name)) return db;
    if (!tableThere(db->db(), table.name)) {
        error = ENOENT;
        return nullptr;
    }
    // Made in a transaction still open, it may yet be rolled back.
    if (!db->inTransaction) db->sideTables.insert(table.name);
    return db;
}

int SqliteBackend::makeSideTable(const std::string& file, const SideTable& table) {
    int error = 0;
    if (sideTableDatabase(file, table, error)) return 0;
    // The second lookup settles which of the two ENOENT meant: it sets error back to 0 when the
    // file is there and just the table is missing.
    if (error != ENOENT || !database(file, error)) return error;
    if (access_ == IsamAccess::ReadOnly) return ENOENT;
    Database& db = *database(file, error);
    std::vector<std::string> statements;
    std::string create = "CREATE TABLE IF NOT EXISTS " + quotedName(table.name) +
                         "(recnum INTEGER PRIMARY KEY, station TEXT NOT NULL, stored_at TEXT NOT NULL";
    for (const TableColumn& column : table.columns)
        create += ", " + quotedName(column.name) + (column.type == ColumnType::Number ? " REAL" : " TEXT");
    statements.push_back(create + ")");
    for (const TableIndex& index : table.indexes)
        statements.push_back("CREATE INDEX IF NOT EXISTS " + quotedName(index.name) + " ON " + quotedName(table.name) +
                             "(" + index.columns + ")");
    // A station that does not know the table deletes records all the same: the row goes with its record.
    statements.push_back("CREATE TRIGGER IF NOT EXISTS " + quotedName(table.name + "_gone") +
                         " AFTER DELETE ON records BEGIN DELETE FROM " + quotedName(table.name) +
                         " WHERE recnum = old.recnum; END");
    statements.push_back("CREATE TABLE IF NOT EXISTS " + markTable(table) + "(up_to INTEGER NOT NULL)");
    // The mark table holds one row. It starts at 0, and a mark already there is kept.
    statements.push_back("INSERT INTO " + markTable(table) + " SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM " +
                         markTable(table) + ")");
    // If this database has already joined a transaction, the table becomes part of it and may be
    // rolled back with it. Otherwise it is made in a transaction of its own, and the name is
    // remembered once that is committed.
    const bool own = !db.inTransaction;
    if (own && exec(db.db(), "BEGIN IMMEDIATE") != SQLITE_OK) return IsamStorageFailure;
    int rc = SQLITE_OK;
    for (const std::string& sql : statements)
        if ((rc = exec(db.db(), sql.c_str())) != SQLITE_OK) break;
    // The comma keeps the code of the statement that failed and drops the result of the ROLLBACK.
    if (own) rc = rc == SQLITE_OK ? exec(db.db(), "COMMIT") : (exec(db.db(), "ROLLBACK"), rc);
    if (rc != SQLITE_OK) {
        failure_ = sqlite3_errmsg(db.db());
        return IsamStorageFailure;
    }
    if (own) db.sideTables.insert(table.name);
    return 0;
}

int SqliteBackend::insertSideRows(const std::string& file, const SideTable& table, const std::vector<SideRow>& rows) {
    for (const SideRow& row : rows)
        if (row.values.size() != table.columns.size()) return IsamBadArgument;
    // This comes before joinTransaction: if the database has not joined yet, a new table is
    // committed by itself and stays even when the caller's transaction is rolled back.
    if (int error = makeSideTable(file, table)) return error;
    int error = 0;
    Database* db = database(file, error);
    if (!db) return error;
    if ((error = joinTransaction(*db)) != 0) return error;
    // The row is selected from its record, which supplies station and stored_at. A recnum without
    // a record inserts nothing and is no error, and a row already there is left unchanged. For
    // columns a and b the values are ?2 and ?3, since ?1 is the recnum.
    std::string sql = "INSERT OR IGNORE INTO " + quotedName(table.name) + "(recnum, station, stored_at, " +
                      sideColumnList(table) + ") SELECT recnum, station, stored_at";
    for (size_t i = 0; i < table.columns.size(); ++i) sql += ", ?" + std::to_string(i + 2);
    Statement& s = db->statement(sql + " FROM records WHERE recnum = ?1");
    // Several rows outside a transaction go in together all the same.
    const bool own = !db->inTransaction && rows.size() > 1;
    if (own && exec(db->db(), "BEGIN IMMEDIATE") != SQLITE_OK) return IsamStorageFailure;
    int rc = SQLITE_DONE;
    for (const SideRow& row : rows) {
        s.reset();
        s.bindInt(1, row.recnum);
        for (size_t i = 0; i < row.values.size(); ++i) bindValue(s, static_cast<int>(i + 2), row.values[i]);
        if ((rc = s.step()) != SQLITE_DONE) break;
    }
    s.reset();
    if (own) exec(db->db(), rc == SQLITE_DONE ? "COMMIT" : "ROLLBACK");
    return rc == SQLITE_DONE ? 0 : mapError(rc) == IsamDuplicateKey ? IsamDuplicateKey : IsamStorageFailure;
}

int SqliteBackend::recordsWithoutRow(const std::string& file, const SideTable& table, int64_t after, int64_t limit,
                                     std::vector<int64_t>& recnums) {
    int error = 0;
    Database* db = sideTableDatabase(file, table, error);
    if (!db) return error;
    // With records 1 to 5, rows for 2 and 4, and after = 1, this gives 3 and 5. A caller pages on
    // by passing the last number it got as after.
    Statement& s = db->statement("SELECT recnum FROM records r WHERE recnum > ?1 AND NOT EXISTS (SELECT 1 FROM " +
                                 quotedName(table.name) + " t WHERE t.recnum = r.recnum) ORDER BY recnum LIMIT ?2");
    s.bindInt(1, after);
    s.bindInt(2, limit);
    recnums.clear();
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) recnums.push_back(s.intColumn(0));
    s.reset();
    return rc == SQLITE_DONE ? 0 : mapError(rc);
}

int SqliteBackend::sideRowsMark(const std::string& file, const SideTable& table, int64_t& upTo) {
    int error = 0;
    Database* db = sideTableDatabase(file, table, error);
    if (!db) return error;
    Statement& s = db->statement("SELECT up_to FROM " + markTable(table));
    const int rc = s.step();
    upTo = rc == SQLITE_ROW ? s.intColumn(0) : 0;
    s.reset();
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? 0 : mapError(rc);
}

int SqliteBackend::advanceSideRowsMark(const std::string& file, const SideTable& table, int64_t checked) {
    int error = 0;
    Database* db = sideTableDatabase(file, table, error);
    if (!db) return error;
    if ((error = joinTransaction(*db)) != 0) return error;
    // The mark moves to the highest record up to checked that was stored more than five minutes
    // ago. With checked = 42, where 42 is a minute old and 41 an hour, it becomes 41. The outer
    // max keeps it from going back; coalesce is needed because max with a NULL is NULL, which
    // up_to does not accept.
    Statement& s = db->statement("UPDATE " + markTable(table) +
                                 " SET up_to = max(up_to, coalesce((SELECT recnum FROM records WHERE recnum <= ?1 "
                                 "AND stored_at < " + SettledBefore + " ORDER BY recnum DESC LIMIT 1), 0))");
    s.bindInt(1, checked);
    const int rc = s.step();
    s.reset();
    return rc == SQLITE_DONE ? 0 : mapError(rc);
}

int SqliteBackend::querySideTable(const std::string& file, const SideTable& table, const std::string& sql,
                                  const std::vector<TableValue>& params, const TableRowVisit& visit) {
    int error = 0;
    Database* db = sideTableDatabase(file, table, error);
    if (!db) return error;
    Statement& s = db->statement(withTableName(sql, table.name));
    if (!s.ok()) {
        failure_ = sqlite3_errmsg(db->db());
        return IsamBadArgument;
    }
    for (size_t i = 0; i < params.size(); ++i) bindValue(s, static_cast<int>(i + 1), params[i]);
    std::vector<TableValue> row;
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) {
        const int columns = sqlite3_column_count(s.raw());
        row.resize(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            // The type is asked for each value, as SQLite columns can mix them. Integers become
            // doubles, exact up to 2^53; text and blobs both become strings.
            switch (sqlite3_column_type(s.raw(), c)) {
            case SQLITE_NULL: row[static_cast<size_t>(c)] = std::monostate{}; break;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT: row[static_cast<size_t>(c)] = sqlite3_column_double(s.raw(), c); break;
            default: row[static_cast<size_t>(c)] = s.blobColumn(c); break;
            }
        }
        if (!visit(row)) {
            rc = SQLITE_DONE;
            break;
        }
    }
    // When the visitor stops early the statement is still on a row; without the reset it would
    // hold its read snapshot open.
    s.reset();
    return rc == SQLITE_DONE ? 0 : mapError(rc);
}

} // namespace qvn
