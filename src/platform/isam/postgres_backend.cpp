/*
 * Keeps keyed records, their attached files and derived side tables in PostgreSQL, turning calls
 * into SQL and results into iserrno values. Reads pass through ready(), which connects and checks
 * the schema, and then run(), which may repeat a statement once. Writes are handed as a lambda to
 * change(), which wraps them in a transaction or a savepoint. begin() only raises inTransaction_,
 * while transactionOpen_ says whether the server has really been sent BEGIN; retries, cursors and
 * commit depend on that difference. Long answers come through cursors, in batches handed to a
 * visitor that can stop them. Side tables are filled separately from the records and carry a mark
 * of how far that has got.
 */
#include "platform/isam/postgres_backend.h"

#include "platform/isam/isam_codes.h"
#include "platform/isam/postgres_schema.h"
#include "platform/isam/side_table_sql.h"

#include <algorithm>
#include <cerrno>
#include <map>

namespace qvn {

namespace {

// stored_at in the form SQLite keeps it, so both backends give the same text.
#define QVN_STORED_AT_UTC "to_char(stored_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')"
// readRow and scan take these five columns by position, so a change of order here must be made in
// both. The text ends in a space because callers append their WHERE directly.
constexpr const char* SelectRecord = "SELECT recnum, key, image, station, " QVN_STORED_AT_UTC " FROM isam_records ";

// Records a scan fetches at a time: few enough to keep memory small, enough to keep round trips rare.
constexpr int ScanBatch = 500;

} // namespace

PostgresBackend::PostgresBackend(std::string url, std::string station, IsamAccess access, int timeoutSeconds)
    : connection_(std::move(url), timeoutSeconds), station_(std::move(station)), access_(access) {}

// Changes not yet committed are given up. On a broken connection there is nothing to send, since
// the server drops an unfinished transaction when its session ends.
PostgresBackend::~PostgresBackend() {
    if (transactionOpen_ && !connection_.broken()) connection_.run("ROLLBACK");
}

// Goes before the first statement of an operation. Inside an open transaction a broken connection
// is an error rather than a reason to reconnect: a new session would hold none of the earlier
// changes, and a later commit would keep only half of them.
int PostgresBackend::ready() {
    if (transactionOpen_ && connection_.broken()) return IsamUnreachable; // the transaction is gone with it
    // A new connection has to pass the schema check again, and a reader's read-only setting
    // belongs to the session, so it is lost with the old one.
    if (connection_.broken()) schemaChecked_ = false;
    if (int error = connection_.open()) return error;
    if (!schemaChecked_) {
        if (int error = checkPostgresSchema(connection_)) return error;
        // The database refuses any change from a reader, whatever its role may do.
        if (access_ == IsamAccess::ReadOnly)
            if (int error = connection_.run("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY").error())
                return error;
        // Set only after both steps succeeded; if either fails, the next call goes through them
        // again.
        schemaChecked_ = true;
    }
    return 0;
}

// A lost reply doesn't tell whether the statement took effect, so only statements that bear
// repeating belong here: the callers pass SELECTs and BEGINs. Inserts, updates and deletes go
// straight to connection_.run inside change(). Reconnecting through ready() also restores the
// session settings before the second try.
PgResult PostgresBackend::run(const std::string& sql, const std::vector<PgParam>& params) {
    PgResult r = connection_.run(sql, params);
    if (r.error() == IsamUnreachable && !transactionOpen_ && connection_.broken()) {
        // The server was restarted since the last statement: one fresh connection.
        if (int error = ready()) return PgResult(nullptr, error);
        r = connection_.run(sql, params);
    }
    return r;
}

// steps returns 0 to keep its work or an iserrno value to undo it. Its statements run with
// transactionOpen_ set, so none of them can be repeated on a new connection without the ones
// before it.
int PostgresBackend::change(const std::function<int()>& steps) {
    if (int error = ready()) return error;
    // Ownership follows inTransaction_, not transactionOpen_. The first change after begin() finds
    // the one true and the other false: it sends the delayed BEGIN, works under a savepoint and
    // leaves the transaction open for commit(). Without begin(), the same call ends its own
    // transaction.
    const bool own = !inTransaction_;
    if (!transactionOpen_) {
        if (int error = run("BEGIN", {}).error()) return error;
        transactionOpen_ = true;
    }
    if (!own)
        if (int error = connection_.run("SAVEPOINT isam_step").error()) return error;
    int error = steps();
    if (own) {
        // Cleared before the end is sent, so that a connection lost during COMMIT doesn't leave
        // ready() refusing every later call. An error from the steps takes precedence over the
        // outcome of the ROLLBACK.
        transactionOpen_ = false;
        int end = connection_.run(error ? "ROLLBACK" : "COMMIT").error();
        return error ? error : end;
    }
    if (error) {
        // PostgreSQL refuses further statements after an error until it is rolled back. Going back
        // to the savepoint lifts that and keeps the caller's earlier changes. The savepoint itself
        // stays defined, which does no harm: the next one of the same name hides it.
        if (!connection_.broken()) connection_.run("ROLLBACK TO SAVEPOINT isam_step");
        return error;
    }
    return connection_.run("RELEASE SAVEPOINT isam_step").error();
}

// Opens the connection directly, because ready() would fail on a database that has no schema yet.
// Setting schemaChecked_ then spares the ready() inside change() a second check.
int PostgresBackend::build(const std::string& file, const FileDescription& description) {
    if (int error = connection_.open()) return error;
    if (int error = ensurePostgresSchema(connection_)) return error;
    schemaChecked_ = true;
    return change([&] {
        PgResult r = connection_.run(
            "INSERT INTO isam_files(name, record_length, key_offset, key_length, duplicates) "
            "VALUES($1, $2::integer, $3::integer, $4::integer, $5::boolean) ON CONFLICT (name) DO NOTHING",
            {pgText(file), pgInt(description.recordLength), pgInt(description.key.offset),
             pgInt(description.key.length), pgText(description.key.duplicates ? "true" : "false")});
        if (r.error()) return r.error();
        // ON CONFLICT DO NOTHING reports 0 affected rows for a name already taken. The existing
        // description stays as it was, even when the new one differs.
        return r.affected() == 1 ? 0 : static_cast<int>(IsamFileExists);
    });
}

// ENOENT stands for an unknown file and, through ready(), for a database without the schema.
int PostgresBackend::describe(const std::string& file, FileDescription& description) {
    if (int error = ready()) return error;
    PgResult r = run("SELECT record_length, key_offset, key_length, duplicates FROM isam_files WHERE name = $1",
                     {pgText(file)});
    if (r.error()) return r.error();
    if (r.rows() == 0) return ENOENT;
    description = {static_cast<int>(r.integer(0, 0)),
                   {static_cast<int>(r.integer(0, 1)), static_cast<int>(r.integer(0, 2)), r.boolean(0, 3)}};
    return 0;
}

// Nothing is sent until the first change. Reads before it therefore run outside a transaction and
// can still be retried on a new connection, and a begin/commit pair without changes costs no round
// trip.
int PostgresBackend::begin() {
    inTransaction_ = true;
    return 0;
}

// Both flags fall before COMMIT is sent, so even after a failure the backend is ready for a new
// transaction.
int PostgresBackend::commit() {
    inTransaction_ = false;
    if (!transactionOpen_) return 0;
    transactionOpen_ = false;
    // A commit whose answer is lost may or may not have happened: IsamUnreachable says so.
    return connection_.run("COMMIT").error();
}

// Succeeds even when the server is gone, because a lost session takes its uncommitted changes with
// it.
int PostgresBackend::rollback() {
    inTransaction_ = false;
    if (!transactionOpen_) return 0;
    transactionOpen_ = false;
    if (!connection_.broken()) connection_.run("ROLLBACK");
    return 0;
}

// The row is selected from isam_files, so an unknown file inserts nothing and gives ENOENT.
// unique_key holds the key only where the file forbids duplicates; otherwise it is NULL, which
// PostgreSQL's unique constraints let repeat. The record and its files are stored together or not
// at all.
int PostgresBackend::insert(const std::string& file, const std::string& key, const std::string& image,
                            const std::vector<StoredFile>& files, int64_t& recnum) {
    return change([&] {
        PgResult r = connection_.run(
            "INSERT INTO isam_records(file, key, unique_key, image, station) "
            "SELECT name, $2::bytea, CASE WHEN duplicates THEN NULL ELSE $2::bytea END, $3::bytea, $4 "
            "FROM isam_files WHERE name = $1 RETURNING recnum",
            {pgText(file), pgBytes(key), pgBytes(image), pgText(station_)});
        if (r.error()) return r.error();
        if (r.rows() != 1) return ENOENT;
        const int64_t written = r.integer(0, 0);
        for (const StoredFile& f : files) {
            PgResult s = connection_.run(
                "INSERT INTO isam_record_files(recnum, number, content) VALUES($1::bigint, $2::integer, $3::bytea)",
                {pgInt(written), pgInt(f.number), pgBytes(f.content)});
            if (s.error()) return s.error();
        }
        // Set before change() commits, so the number counts only when insert returns 0.
        recnum = written;
        return 0;
    });
}

// whenNone lets each caller say what an empty answer means: the end of the file for sequential
// reads, a missing record for direct ones. row is left untouched unless a record was found.
int PostgresBackend::readRow(const std::string& sql, const std::vector<PgParam>& params, RecordRow& row,
                             int whenNone) {
    if (int error = ready()) return error;
    PgResult r = run(sql, params);
    if (r.error()) return r.error();
    if (r.rows() == 0) return whenNone;
    row.recnum = r.integer(0, 0);
    row.key = r.bytes(0, 1);
    row.image = r.bytes(0, 2);
    row.station = r.bytes(0, 3);
    row.storedAt = r.bytes(0, 4);
    return 0;
}

int PostgresBackend::readFirst(const std::string& file, RecordRow& row) {
    return readRow(std::string(SelectRecord) + "WHERE file = $1 ORDER BY key, recnum LIMIT 1", {pgText(file)}, row,
                   EENDFILE);
}

// The position is the pair of key and recnum, compared as a whole, so equal keys are neither
// skipped nor repeated. With (A,5), (A,9) and (B,2) stored, reading on from (A,5) gives (A,9),
// then (B,2), then EENDFILE. The record at the position need not exist any more.
int PostgresBackend::readNext(const std::string& file, const std::string& key, int64_t recnum, RecordRow& row) {
    return readRow(std::string(SelectRecord) +
                       "WHERE file = $1 AND (key, recnum) > ($2::bytea, $3::bigint) ORDER BY key, recnum LIMIT 1",
                   {pgText(file), pgBytes(key), pgInt(recnum)}, row, EENDFILE);
}

// Among duplicates the lowest recnum comes first. readNext from there gives the others, but runs
// on into the next key, so the caller must compare keys to know where to stop.
int PostgresBackend::readEqual(const std::string& file, const std::string& key, RecordRow& row) {
    return readRow(std::string(SelectRecord) + "WHERE file = $1 AND key = $2::bytea ORDER BY key, recnum LIMIT 1",
                   {pgText(file), pgBytes(key)}, row, IsamNoRecord);
}

// The file is part of the condition: a recnum that belongs to another file deletes nothing and
// gives IsamNoRecord.
int PostgresBackend::remove(const std::string& file, int64_t recnum) {
    return change([&] {
        // The stored files go with the record (ON DELETE CASCADE).
        PgResult r = connection_.run("DELETE FROM isam_records WHERE file = $1 AND recnum = $2::bigint",
                                     {pgText(file), pgInt(recnum)});
        if (r.error()) return r.error();
        return r.affected() == 1 ? 0 : static_cast<int>(IsamNoRecord);
    });
}

// A record without files and a record that doesn't exist both give 0 and an empty list. On an
// error the caller's list keeps its old content.
int PostgresBackend::readStoredFiles(const std::string& file, int64_t recnum, std::vector<StoredFile>& files) {
    if (int error = ready()) return error;
    PgResult r = run("SELECT f.number, f.content FROM isam_record_files f JOIN isam_records r USING (recnum) "
                     "WHERE r.file = $1 AND f.recnum = $2::bigint ORDER BY f.number",
                     {pgText(file), pgInt(recnum)});
    if (r.error()) return r.error();
    files.clear();
    for (int i = 0; i < r.rows(); ++i) files.push_back({static_cast<int>(r.integer(i, 0)), r.bytes(i, 1)});
    return 0;
}

} // namespace qvn

namespace qvn {

int PostgresBackend::readRecord(const std::string& file, int64_t recnum, RecordRow& row) {
    return readRow(std::string(SelectRecord) + "WHERE file = $1 AND recnum = $2::bigint", {pgText(file), pgInt(recnum)},
                   row, IsamNoRecord);
}

int PostgresBackend::scan(const std::string& file, const RecordScan& scan, const RecordVisit& visit) {
    if (int error = ready()) return error;
    // A cursor in a read-only transaction of its own: the records come a batch
    // at a time, and a store meanwhile is neither seen halfway nor held up.
    const bool own = !transactionOpen_;
    if (own)
        if (int error = run("BEGIN READ ONLY", {}).error()) return error;
    // An empty text or a 0 switches its condition off. storedFrom is inclusive; storedBefore,
    // beforeRecord and afterRecord are exclusive, so the last recnum of one page can start the
    // next. With newestFirst, beforeRecord 100 and limit 20, unbroken numbering gives records 99
    // down to 80.
    std::string sql = std::string("DECLARE isam_scan NO SCROLL CURSOR FOR ") + SelectRecord +
                      "WHERE file = $1 AND ($2 = '' OR stored_at >= $2::timestamptz) "
                      "AND ($3 = '' OR stored_at < $3::timestamptz) AND ($4 = '' OR station = $4) "
                      "AND ($5::bigint = 0 OR recnum < $5::bigint) AND ($6::bigint = 0 OR recnum > $6::bigint) "
                      "ORDER BY recnum";
    if (scan.newestFirst) sql += " DESC";
    if (scan.limit > 0) sql += " LIMIT " + std::to_string(scan.limit);
    int error =
        connection_
            .run(sql, {pgText(file), pgText(scan.storedFrom), pgText(scan.storedBefore), pgText(scan.station),
                       pgInt(scan.beforeRecord), pgInt(scan.afterRecord)})
            .error();
    bool going = true;
    // Ends on an error, an empty batch or a visitor that returns false, which is no error. 1,200
    // records take fetches of 500, 500 and 200, then an empty one.
    while (!error && going) {
        PgResult batch = connection_.run("FETCH " + std::to_string(ScanBatch) + " FROM isam_scan");
        if ((error = batch.error()) != 0 || batch.rows() == 0) break;
        std::string numbers = "{";
        // The numbers become one array in text form, such as {12,15,19}, so the statement has the
        // same two parameters whatever the size of the batch.
        for (int i = 0; i < batch.rows(); ++i) numbers += (i ? "," : "") + std::to_string(batch.integer(i, 0));
        numbers += "}";
        // The files of the whole batch in one statement.
        std::string wanted = "{";
        // No onlyFiles gives {}, which the statement takes as no restriction, so every stored file
        // is fetched.
        for (size_t i = 0; i < scan.onlyFiles.size(); ++i) wanted += (i ? "," : "") + std::to_string(scan.onlyFiles[i]);
        wanted += "}";
        PgResult files = connection_.run("SELECT recnum, number, content FROM isam_record_files "
                                         "WHERE recnum = ANY($1::bigint[]) AND ($2::int[] = '{}' OR number = ANY($2::int[])) "
                                         "ORDER BY recnum, number",
                                         {pgText(numbers), pgText(wanted)});
        if ((error = files.error()) != 0) break;
        std::map<int64_t, std::vector<StoredFile>> byRecord;
        for (int i = 0; i < files.rows(); ++i)
            byRecord[files.integer(i, 0)].push_back({static_cast<int>(files.integer(i, 1)), files.bytes(i, 2)});
        for (int i = 0; i < batch.rows() && going; ++i) {
            const RecordRow row{batch.integer(i, 0), batch.bytes(i, 1), batch.bytes(i, 2), batch.bytes(i, 3),
                                batch.bytes(i, 4)};
            // The map lookup makes an empty list for a record without files, so the visitor is
            // still called for it.
            going = visit(row, byRecord[row.recnum]);
        }
    }
    // Inside the caller's transaction the cursor would outlive this call, and the next scan could
    // not declare the same name. After a failed statement the server refuses the CLOSE, which is
    // ignored, and COMMIT then ends the failed transaction as a rollback.
    if (!connection_.broken()) connection_.run("CLOSE isam_scan");
    if (own && !connection_.broken()) connection_.run("COMMIT");
    return error;
}

} // namespace qvn

namespace qvn {

namespace {

// Side tables live beside isam_records under this prefix; the rows of every file in one table.
std::string sideTableName(const SideTable& table) { return "isam_" + table.name; }
// The suffix has to go on before quoting, which is why sideTableName returns the plain name. A
// table named "x" gives isam_x and isam_x_mark.
std::string markTableName(const SideTable& table) { return quotedName(sideTableName(table) + "_mark"); }

// Taken while a side table is made, so that stations and readers starting at once make it once.
constexpr const char* TakeSideTableLock = "SELECT pg_advisory_xact_lock(7263918)";

// Fetched at a time from an answer's cursor.
constexpr int QueryBatch = 2000;

// Numbers travel as text; insertSideRows casts them back to double precision in its SQL. A value
// that is neither text nor number becomes NULL.
PgParam paramOf(const TableValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return pgText(*text);
    if (const auto* number = std::get_if<double>(&value)) return pgText(numberText(*number));
    return pgNull();
}

} // namespace

int PostgresBackend::sideTableThere(const SideTable& table) {
    if (sideTables_.count(table.name)) return 0;
    if (int error = ready()) return error;
    // to_regclass gives NULL for an unknown name instead of failing, so asking inside a
    // transaction doesn't spoil it. The name is quoted because it is parsed as an SQL identifier,
    // which would otherwise be folded to lower case.
    PgResult r = run("SELECT to_regclass($1) IS NOT NULL", {pgText(quotedName(sideTableName(table)))});
    if (r.error()) return r.error();
    if (!r.boolean(0, 0)) return ENOENT;
    // Inside a transaction the table might have been made by that same transaction, and a rollback
    // would take it away while the set still claimed it.
    if (!inTransaction_) sideTables_.insert(table.name);
    return 0;
}

int PostgresBackend::makeSideTable(const std::string& file, const SideTable& table) {
    const int there = sideTableThere(table);
    if (there != ENOENT) return there;
    // A reader can't create anything, so it reports the table as missing.
    if (access_ == IsamAccess::ReadOnly) return ENOENT;
    const std::string name = quotedName(sideTableName(table));
    // The lock comes first and lasts until the transaction ends. A second station waits there and
    // then finds everything made, so its IF NOT EXISTS statements do nothing. Without it,
    // simultaneous CREATE statements can collide in PostgreSQL despite IF NOT EXISTS.
    std::vector<std::string> statements{TakeSideTableLock};
    // The primary key allows one side row a record, and the cascade removes it with the record.
    // Collation "C" compares bytes, so the order doesn't depend on the database's locale, and the
    // UTC texts in stored_at sort by time.
    std::string create = "CREATE TABLE IF NOT EXISTS " + name +
                         "(recnum bigint PRIMARY KEY REFERENCES isam_records(recnum) ON DELETE CASCADE, "
                         "station text COLLATE \"C\" NOT NULL, stored_at text COLLATE \"C\" NOT NULL";
    for (const TableColumn& column : table.columns)
        create += ", " + quotedName(column.name) +
                  (column.type == ColumnType::Number ? " double precision" : " text COLLATE \"C\"");
    statements.push_back(create + ")");
    for (const TableIndex& index : table.indexes)
        statements.push_back("CREATE INDEX IF NOT EXISTS " + quotedName(index.name) + " ON " + name + "(" +
                             index.columns + ")");
    statements.push_back("CREATE TABLE IF NOT EXISTS " + markTableName(table) +
                         "(file text PRIMARY KEY REFERENCES isam_files(name), up_to bigint NOT NULL)");
    // The tables, indexes and mark are made in one change, so a failure halfway leaves none of
    // them. The mark starts at 0, and ON CONFLICT keeps one that has already moved on.
    const int error = change([&] {
        for (const std::string& sql : statements)
            if (int e = connection_.run(sql).error()) return e;
        return connection_
            .run("INSERT INTO " + markTableName(table) + " VALUES($1, 0) ON CONFLICT (file) DO NOTHING",
                 {pgText(file)})
            .error();
    });
    if (!error && !inTransaction_) sideTables_.insert(table.name);
    return error;
}

int PostgresBackend::insertSideRows(const std::string& file, const SideTable& table,
                                    const std::vector<SideRow>& rows) {
    // All rows are checked before anything is sent, because values are matched to columns by
    // position alone.
    for (const SideRow& row : rows)
        if (row.values.size() != table.columns.size()) return IsamBadArgument;
    // Made inside a store's transaction the table would wait for the record
    // locks of other stations' stores while they wait for its lock: there the
    // row is left to the catch-up that makes the table.
    const int there = sideTableThere(table);
    if (there == ENOENT && inTransaction_) return 0;
    if (int error = there == ENOENT ? makeSideTable(file, table) : there) return error;
    // Many rows a statement, as few as keep its parameters within PostgreSQL's 65,535.
    const size_t perRow = table.columns.size() + 1;
    // Nine columns make 10 parameters a row and 3,000 rows a statement: 30,000 parameters and one
    // more for the file. The lower bound of 1 keeps the loop below moving forward.
    const size_t perStatement = std::max<size_t>(1, 30000 / perRow);
    // The VALUES list gets the neutral names c0, c1 and so on, in the order of table.columns;
    // picked must follow the same order.
    std::string names = "recnum";
    for (size_t i = 0; i < table.columns.size(); ++i) names += ", c" + std::to_string(i);
    std::string picked;
    for (size_t i = 0; i < table.columns.size(); ++i) picked += ", v.c" + std::to_string(i);
    // One change spans all the statements, so a failure in a later one also undoes the rows of the
    // earlier ones.
    return change([&] {
        for (size_t first = 0; first < rows.size(); first += perStatement) {
            const size_t last = std::min(rows.size(), first + perStatement);
            std::string values;
            std::vector<PgParam> params{pgText(file)};
            // $1 is the file, and each placeholder takes its number from the list's size just
            // after its value is added. With a text and a number column the first row reads
            // ($2::bigint, $3::text, $4::double precision) and the second starts at $5. The casts
            // are needed because parameters in a VALUES list would otherwise be taken as text.
            for (size_t r = first; r < last; ++r) {
                values += values.empty() ? "(" : ", (";
                params.push_back(pgInt(rows[r].recnum));
                values += "$" + std::to_string(params.size()) + "::bigint";
                for (size_t i = 0; i < table.columns.size(); ++i) {
                    params.push_back(paramOf(rows[r].values[i]));
                    values += ", $" + std::to_string(params.size()) +
                              (table.columns[i].type == ColumnType::Number ? "::double precision" : "::text");
                }
                values += ")";
            }
            // Station and time come from the record itself, not from the caller. The join silently
            // drops rows whose record is gone or belongs to another file, and ON CONFLICT keeps
            // the row already there, so sending the same rows twice is harmless. The time format
            // must match QVN_STORED_AT_UTC.
            const std::string sql = "INSERT INTO " + quotedName(sideTableName(table)) + "(recnum, station, stored_at, " +
                                    sideColumnList(table) + ") SELECT r.recnum, r.station, " +
                                    "to_char(r.stored_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')" +
                                    picked + " FROM (VALUES " + values + ") AS v(" + names +
                                    ") JOIN isam_records r ON r.recnum = v.recnum AND r.file = $1 "
                                    "ON CONFLICT (recnum) DO NOTHING";
            if (int error = connection_.run(sql, params).error()) return error;
        }
        return 0;
    });
}

// Gives at most limit numbers in rising order; passing the last one as after continues from there.
// ENOENT means the side table itself is missing.
int PostgresBackend::recordsWithoutRow(const std::string& file, const SideTable& table, int64_t after, int64_t limit,
                                       std::vector<int64_t>& recnums) {
    if (int error = sideTableThere(table)) return error;
    PgResult r = run("SELECT recnum FROM isam_records r WHERE file = $1 AND recnum > $2::bigint AND NOT EXISTS "
                     "(SELECT 1 FROM " + quotedName(sideTableName(table)) +
                         " t WHERE t.recnum = r.recnum) ORDER BY recnum LIMIT $3::bigint",
                     {pgText(file), pgInt(after), pgInt(limit)});
    if (r.error()) return r.error();
    recnums.clear();
    for (int i = 0; i < r.rows(); ++i) recnums.push_back(r.integer(i, 0));
    return 0;
}

// A file without a mark row counts as 0, so checking starts from its first record.
int PostgresBackend::sideRowsMark(const std::string& file, const SideTable& table, int64_t& upTo) {
    if (int error = sideTableThere(table)) return error;
    PgResult r = run("SELECT up_to FROM " + markTableName(table) + " WHERE file = $1", {pgText(file)});
    if (r.error()) return r.error();
    upTo = r.rows() ? r.integer(0, 0) : 0;
    return 0;
}

// The mark moves to the highest record up to checked that is over five minutes old, and greatest
// keeps it from going back. With checked 120 and records 118, 119 and 120 stored 10, 2 and 1
// minutes ago, it becomes 118. The margin matters because a store still under way can make a lower
// number visible after a higher one; a mark already past it would hide that record from the
// catch-up.
int PostgresBackend::advanceSideRowsMark(const std::string& file, const SideTable& table, int64_t checked) {
    if (int error = sideTableThere(table)) return error;
    return change([&] {
        return connection_
            .run("UPDATE " + markTableName(table) +
                     " SET up_to = greatest(up_to, coalesce((SELECT recnum FROM isam_records WHERE file = $1 "
                     "AND recnum <= $2::bigint AND stored_at < now() - interval '5 minutes' "
                     "ORDER BY recnum DESC LIMIT 1), 0)) WHERE file = $1",
                 {pgText(file), pgInt(checked)})
            .error();
    });
}

int PostgresBackend::querySideTable(const std::string&, const SideTable& table, const std::string& sql,
                                    const std::vector<TableValue>& params, const TableRowVisit& visit) {
    if (int error = sideTableThere(table)) return error;
    std::vector<PgParam> bound;
    for (const TableValue& value : params) bound.push_back(paramOf(value));
    // A cursor in a read-only transaction of its own, as a scan reads: an
    // answer of any length comes a batch at a time.
    const bool own = !transactionOpen_;
    if (own)
        if (int error = run("BEGIN READ ONLY", {}).error()) return error;
    int error = connection_
                    .run("DECLARE isam_query NO SCROLL CURSOR FOR " +
                             withDollarParameters(withTableName(sql, sideTableName(table))),
                         bound)
                    .error();
    bool going = true;
    // One vector serves every row, so a visitor that keeps values beyond its call has to copy
    // them.
    std::vector<TableValue> row;
    while (!error && going) {
        PgResult batch = connection_.run("FETCH " + std::to_string(QueryBatch) + " FROM isam_query");
        if ((error = batch.error()) != 0 || batch.rows() == 0) break;
        const int columns = batch.columns();
        std::vector<bool> numeric(static_cast<size_t>(columns));
        // The type belongs to the column, so it is asked once a batch instead of once a value.
        for (int c = 0; c < columns; ++c) numeric[static_cast<size_t>(c)] = batch.numeric(c);
        row.resize(static_cast<size_t>(columns));
        for (int i = 0; i < batch.rows() && going; ++i) {
            for (int c = 0; c < columns; ++c) {
                TableValue& value = row[static_cast<size_t>(c)];
                // NULL is tested first, so that it reaches the visitor as no value rather than as
                // a number or a text.
                if (batch.isNull(i, c)) value = std::monostate{};
                else if (numeric[static_cast<size_t>(c)]) value = batch.number(i, c);
                else value = batch.bytes(i, c);
            }
            going = visit(row);
        }
        // A short batch is the last one, which saves an empty fetch: 4,500 rows take three
        // fetches, though exactly 4,000 also take three.
        if (batch.rows() < QueryBatch) break;
    }
    // With the connection gone, the cursor and its transaction are gone too, so there is nothing
    // left to end.
    if (connection_.broken()) return error;
    // After an error the server would refuse the CLOSE. On success it is needed inside a caller's
    // transaction, where the cursor's name must be free for the next query.
    if (!error) connection_.run("CLOSE isam_query");
    // A failed statement spoils an open transaction of the caller's: its rollback ends it.
    if (own) connection_.run(error ? "ROLLBACK" : "COMMIT");
    return error;
}

} // namespace qvn
