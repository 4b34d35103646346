// Makes a big archive for the benchmarks: N tests of S stations spread over Y
// years (oldest first), with varied identification (product types, batches,
// coaters, rolls, operators), verdicts and key figures, written straight into
// the SQLite file or the PostgreSQL database in large batches (SQLite inserts
// in transactions of 100,000, PostgreSQL by COPY), the test table's indexes
// made after the load. --without-rows leaves the test table empty, as an
// archive of the previous version is; --rare=K puts K tests of batch "ZZ9",
// product "PX1", verdict FAIL at random places, for the filter that must find all.
//
//   archive_generator --archive=DIR|postgresql://... --tests=N [--stations=S]
//                     [--years=Y] [--without-rows] [--rare=K] [--files=all|header] [--seed=N]
#include "platform/isam/make_isam_backend.h"
#include "platform/isam/side_table_sql.h"
#include "storage/archive_file.h"
#include "storage/archive_record.h"
#include "storage/archive_verdict.h"
#include "storage/test_table.h"
#include "verdict/verdict_record.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace qvn;

// Filled by parse, which lets through only a non-empty archive and positive numbers of tests,
// stations and years.
struct Options {
    std::string archive;
    int64_t tests = 0;
    int stations = 100;
    int years = 10;
    bool withoutRows = false;
    int rare = 0;
    bool allFiles = true;
    unsigned seed = 1;
};

// One generated test: its record, files and row.
struct Generated {
    // The encoded ArchiveRecord. Both loaders take the record's key from its bytes 12 to 15.
    std::string image;
    std::string station;
    std::string storedAt;
    std::vector<StoredFile> files;
    // One value for each column of testTable(), in that order, with monostate for NULL; empty
    // under --without-rows.
    std::vector<TableValue> row;
};

const char* const Operators[] = {"Smith", "Jones", "Meyer", "Novak", "Garcia", "Kowalski", "Rossi", "Dubois",
                                 "Nielsen", "Tanaka", "Svensson", "Horvat", "Silva", "Murphy", "Weber", "Keller"};
// Repeated names set the shares: batch numbers pick an entry modulo 10, so PT7 gets three batches
// in ten and PT5 two.
const char* const Products[] = {"PT7", "PT7", "PT7", "PT5", "PT5", "PT9", "PT3", "PT11", "SX2", "SX4"};

std::string utcText(std::time_t t, int millis) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return text;
}

// Makes the tests one by one from a single random stream. A test's draws depend on the calls
// before it, so both loaders call make for 1, 2, 3 and so on up to the number of tests.
class Generator {
public:
    explicit Generator(const Options& o) : o_(o), random_(o.seed) {
        // The set keeps the drawn numbers distinct: one drawn twice counts once and another is
        // drawn in its place.
        std::uniform_int_distribution<int64_t> at(1, o.tests);
        while (static_cast<int>(rare_.size()) < o.rare) rare_.insert(at(random_));
        // The newest test lies an hour back, so no time stamp is in the future.
        end_ = std::time(nullptr) - 3600;
        // A year counts 365 days here, so 10 years are 3,650 days.
        start_ = end_ - static_cast<std::time_t>(o.years) * 365 * 24 * 3600;
        // Collects the number columns that get a random figure. InFullColumn is left out because
        // make sets it to 1 itself.
        for (size_t c = 0; c < testTable().columns.size(); ++c)
            if (testTable().columns[c].type == ColumnType::Number && testTable().columns[c].name != InFullColumn)
                figures_.push_back(c);
        verdictAt_ = *testTableColumn(VerdictColumn);
    }

    // Everything but the verdict, the figures and the choice of rare tests follows from n by
    // division and remainder. Test 4500, if not rare, gets batch K102 (4500 / 2000 = 2, plus 100),
    // product PT7 (102 % 10 = 2), coater 07 (102 % 12 + 1), roll 39 (4500 % 97 + 1) and operator
    // Rossi (4500 / 700 = 6).
    Generated make(int64_t n) {
        Generated g;
        const bool rare = rare_.count(n) > 0;
        // Batches of about 2,000 tests follow one another; coaters and products stay with a batch.
        const int64_t batchNumber = (n / 2000) % 900 + 100;
        // Batch numbers run from 100 to 999 and then start again, so an archive of more than 1.8
        // million tests meets the same batches twice.
        const std::string batch = rare ? "ZZ9" : "K" + std::to_string(batchNumber);
        const std::string product = rare ? "PX1" : Products[batchNumber % std::size(Products)];
        char coater[4], roll[4];
        std::snprintf(coater, sizeof coater, "%02d", static_cast<int>(batchNumber % 12 + 1));
        std::snprintf(roll, sizeof roll, "%02d", static_cast<int>(n % 97 + 1));
        const std::string op = Operators[(n / 700) % std::size(Operators)];
        // Spreads the tests evenly over the period in the order of n: the last one falls on end_,
        // the middle one halfway.
        const std::time_t when = start_ + static_cast<std::time_t>((end_ - start_) * (static_cast<double>(n) / o_.tests));
        // The milliseconds come from the test's number, not from its time.
        g.storedAt = utcText(when, static_cast<int>(n % 1000));
        // Stations take turns: with 100 of them, test 99 is on line-100 and test 100 on line-1.
        g.station = "line-" + std::to_string(n % o_.stations + 1);
        std::tm tm{};
        gmtime_r(&when, &tm);
        static const char* const Months[] = {"Ja", "Fe", "Mr", "Ap", "My", "Jn", "Jl", "Au", "Se", "Oc", "No", "De"};
        char date[16], time[8];
        std::snprintf(date, sizeof date, "%s%02d/%02d", Months[tm.tm_mon], tm.tm_mday, tm.tm_year % 100);
        std::snprintf(time, sizeof time, "%02d:%02d", tm.tm_hour, tm.tm_min);
        // The order matters twice: the loop below casts each index to an ArchiveField, and the row
        // later takes the same indexes for the identification columns.
        const std::string fields[] = {date, time, batch, product, "12", "3", "0.0014", "44", coater, "2400", roll, op};
        ArchiveRecord record;
        for (int k = 0; k < ArchiveFieldCount; ++k) record.store(static_cast<ArchiveField>(k), fields[k]);
        g.image.assign(record.bytes().begin(), record.bytes().end());
        // The header file holds the same fields as the record, one to a line, and is stored as
        // file number 3.
        std::string header;
        for (const std::string& f : fields) header += f + "\n";

        // Cumulative limits give 90% Pass, 7% Fail, 2% NoData and 1% NotJudged; a draw of 0.95,
        // for example, is a Fail. A rare test uses up a draw too, but is a Fail whatever it says.
        const double draw = unit_(random_);
        const Verdict verdict = rare ? Verdict::Fail
                                : draw < 0.90 ? Verdict::Pass
                                : draw < 0.97 ? Verdict::Fail
                                : draw < 0.99 ? Verdict::NoData
                                              : Verdict::NotJudged;
        TestVerdict v = notJudged();
        v.verdict = verdict;
        // One measurement, chosen by n, carries the test's verdict and the others pass, so a
        // failed test has exactly one failed measurement. A test not judged has none judged.
        const size_t odd = static_cast<size_t>(n % MeasurementCount);
        for (size_t m = 0; m < MeasurementCount; ++m)
            v.measurements[m].verdict = verdict == Verdict::NotJudged ? Verdict::NotJudged
                                        : m == odd                    ? verdict
                                                                      : Verdict::Pass;
        g.files.push_back({3, header});
        if (o_.allFiles) g.files.push_back(verdictFile(v));

        // Leaves before any figure is drawn, so the same seed gives other verdicts with rows than
        // without them.
        if (o_.withoutRows) return g;
        // Each column starts as NULL, and those not set below stay so.
        g.row.assign(testTable().columns.size(), std::monostate{});
        // Relies on the identification columns being the first of the table, in the order of
        // fields.
        for (size_t i = 0; i < identificationColumns().size(); ++i) g.row[i] = fields[i];
        // The column right after the identification takes batch, coater and roll joined: K102, 07
        // and 39 give K1020739.
        g.row[identificationColumns().size()] = batch + coater + roll;
        g.row[verdictAt_] = std::string(verdictWord(verdict));
        for (size_t m = 0; m < MeasurementCount; ++m)
            g.row[*testTableColumn(measurementVerdictColumn(JudgedMeasurements[m]))] =
                std::string(verdictWord(v.measurements[m].verdict));
        // Empty text, which both loaders store as text and not as NULL.
        g.row[*testTableColumn(FailingRowsTableColumn)] = std::string();
        g.row[*testTableColumn(InFullColumn)] = 1.0;
        for (size_t c : figures_) {
            // With odd = 2, a figure in column 9 or 16 stays NULL, as both leave 2 when divided by
            // 7.
            if (verdict == Verdict::NoData && c % 7 == odd) continue; // no data: NULL
            // Rounds to two decimals: 7.4567 becomes 746 hundredths, stored as 7.46.
            g.row[c] = std::round(figureValue(testTable().columns[c].name) * 100) / 100;
        }
        return g;
    }

private:
    // Draws a normally distributed value whose mean and spread depend on the column name's prefix.
    // With z = 1, a "thd_" column gets 1.0 and a "sn_" column -65.5.
    double figureValue(const std::string& name) {
        std::normal_distribution<double> spread(0, 1);
        const double z = spread(random_);
        if (name.rfind("fr_", 0) == 0) return -0.3 + 0.5 * z;
        if (name.rfind("thd_", 0) == 0) return 0.8 + 0.2 * z;
        if (name.rfind("mo_", 0) == 0) return 7.5 + 0.8 * z;
        if (name.rfind("sn_", 0) == 0) return -68 + 2.5 * z;
        if (name.rfind("fw_", 0) == 0) return 0.06 + 0.015 * z;
        // Other columns get whole numbers from 0 up: z = 1 gives floor(3.5) = 3, and z = -2 gives
        // -1, raised to 0.
        return std::max(0.0, std::floor(2 + 1.5 * z));
    }

    Options o_;
    std::mt19937_64 random_;
    std::uniform_real_distribution<double> unit_{0, 1};
    std::set<int64_t> rare_;
    std::time_t start_ = 0, end_ = 0;
    std::vector<size_t> figures_;
    size_t verdictAt_ = 0;
};

// Ends the process at once. std::exit does not run the destructors of the callers' local objects,
// and batches already committed stay in the archive.
[[noreturn]] void fail(const std::string& why) {
    std::cerr << "archive_generator: " << why << "\n";
    std::exit(1);
}

// Shared by both loaders, which differ only in the table's name. The index names are the ones
// dropped before the load.
std::vector<std::string> indexStatements(const std::string& table) {
    std::vector<std::string> sql;
    for (const TableIndex& index : testTable().indexes)
        sql.push_back("CREATE INDEX IF NOT EXISTS " + quotedName(index.name) + " ON " + quotedName(table) + "(" +
                      index.columns + ")");
    return sql;
}

// The carriage return writes each report over the last one. The lower limit of 0.001 s keeps the
// rate from dividing by zero.
void progress(int64_t done, int64_t all, std::chrono::steady_clock::time_point start) {
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "\r%lld of %lld tests, %.0f s, %.0f/s   ", static_cast<long long>(done),
                 static_cast<long long>(all), s, static_cast<double>(done) / std::max(s, 0.001));
}

void sqliteExec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) fail(sql + ": " + (error ? error : ""));
}

// Has the backend create the file and its tables, then fills them through a plain SQLite
// connection with prepared statements, numbering the records itself from 1.
void generateSqlite(const Options& o) {
    {
        // The backend lives only in this block, so it is gone before the second connection opens
        // the same file. An archive file that already exists is accepted.
        auto backend = makeIsamBackend("", o.archive, "generator");
        if (int e = backend->build(ArchiveFileName, {ArchiveRecordLength, ArchiveKey}); e && e != IsamFileExists)
            fail("cannot build oxfile: iserrno " + std::to_string(e));
        if (!o.withoutRows)
            if (int e = backend->makeSideTable(ArchiveFileName, testTable())) fail("no test table: " + std::to_string(e));
    }
    sqlite3* db = nullptr;
    if (sqlite3_open((o.archive + "/" + ArchiveFileName).c_str(), &db) != SQLITE_OK) fail("cannot open oxfile");
    // SQLite no longer waits for the disk, which speeds up the load, but a power cut meanwhile can
    // corrupt the file.
    sqliteExec(db, "PRAGMA synchronous=OFF");
    // A negative size counts KiB, so the page cache may grow to about 1 GB.
    sqliteExec(db, "PRAGMA cache_size=-1000000");
    // Without the indexes an insert need not update them; they are built in one go after the load.
    for (const TableIndex& index : testTable().indexes)
        if (!o.withoutRows) sqliteExec(db, "DROP INDEX IF EXISTS " + quotedName(index.name));
    sqlite3_stmt *record = nullptr, *file = nullptr, *row = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO records(recnum, key, image, station, stored_at) VALUES(?, ?, ?, ?, ?)", -1,
                       &record, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO record_files(recnum, number, content) VALUES(?, ?, ?)", -1, &file, nullptr);
    // Three fixed parameters come first, then one for each column of the table, so column i is
    // bound at i + 4.
    std::string insert = "INSERT INTO tests(recnum, station, stored_at, " + sideColumnList(testTable()) + ") VALUES(?, ?, ?";
    for (size_t i = 0; i < testTable().columns.size(); ++i) insert += ", ?";
    sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &row, nullptr);
    Generator generator(o);
    const auto start = std::chrono::steady_clock::now();
    sqliteExec(db, "BEGIN");
    for (int64_t n = 1; n <= o.tests; ++n) {
        const Generated g = generator.make(n);
        sqlite3_bind_int64(record, 1, n);
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so g must stay alive and
        // unchanged until the step. All values are bound anew for the next test.
        sqlite3_bind_blob(record, 2, g.image.data() + 12, 4, SQLITE_STATIC);
        sqlite3_bind_blob(record, 3, g.image.data(), static_cast<int>(g.image.size()), SQLITE_STATIC);
        sqlite3_bind_text(record, 4, g.station.data(), static_cast<int>(g.station.size()), SQLITE_STATIC);
        sqlite3_bind_text(record, 5, g.storedAt.data(), static_cast<int>(g.storedAt.size()), SQLITE_STATIC);
        if (sqlite3_step(record) != SQLITE_DONE) fail(sqlite3_errmsg(db));
        sqlite3_reset(record);
        for (const StoredFile& f : g.files) {
            sqlite3_bind_int64(file, 1, n);
            sqlite3_bind_int(file, 2, f.number);
            sqlite3_bind_blob(file, 3, f.content.data(), static_cast<int>(f.content.size()), SQLITE_STATIC);
            if (sqlite3_step(file) != SQLITE_DONE) fail(sqlite3_errmsg(db));
            sqlite3_reset(file);
        }
        if (!o.withoutRows) {
            sqlite3_bind_int64(row, 1, n);
            sqlite3_bind_text(row, 2, g.station.data(), static_cast<int>(g.station.size()), SQLITE_STATIC);
            sqlite3_bind_text(row, 3, g.storedAt.data(), static_cast<int>(g.storedAt.size()), SQLITE_STATIC);
            for (size_t i = 0; i < g.row.size(); ++i) {
                const int at = static_cast<int>(i + 4);
                if (const auto* t = std::get_if<std::string>(&g.row[i]))
                    sqlite3_bind_text(row, at, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
                else if (const auto* d = std::get_if<double>(&g.row[i])) sqlite3_bind_double(row, at, *d);
                else sqlite3_bind_null(row, at);
            }
            if (sqlite3_step(row) != SQLITE_DONE) fail(sqlite3_errmsg(db));
            sqlite3_reset(row);
        }
        // A new transaction opens right after each commit, so the COMMIT behind the loop always
        // has one to end. With 250,000 tests it stores the last 50,000; with 200,000 it ends an
        // empty one.
        if (n % 100000 == 0) {
            sqliteExec(db, "COMMIT");
            sqliteExec(db, "BEGIN");
            progress(n, o.tests, start);
        }
    }
    sqliteExec(db, "COMMIT");
    progress(o.tests, o.tests, start);
    std::fprintf(stderr, "\nindexing ...\n");
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    sqlite3_finalize(record);
    sqlite3_finalize(file);
    sqlite3_finalize(row);
    if (!o.withoutRows) {
        for (const std::string& sql : indexStatements("tests")) sqliteExec(db, sql);
        // Must follow the inserts, as it sets the mark to the highest record number present.
        sqliteExec(db, "UPDATE tests_mark SET up_to = (SELECT max(recnum) FROM records)");
    }
    // Gathers the query planner's statistics, so it comes after the data and the indexes are in
    // place.
    sqliteExec(db, "ANALYZE");
    // Moves what is left in the write-ahead log into the database file and cuts the log to zero
    // length.
    sqliteExec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close(db);
    std::fprintf(stderr, "done in %.0f s\n",
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

// Takes both success states, since a SELECT such as the setval call returns rows while the other
// commands return none.
void pgExec(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    const auto status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail(sql + ": " + PQerrorMessage(c));
    PQclear(r);
}

// Appends bytes in the bytea hex form, with the backslash doubled because COPY's text format reads
// two as one. The bytes "K1" become two backslashes followed by x4b31.
void hex(std::string& out, const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    out += "\\\\x";
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
}

// COPY's text form of a text value.
void copyText(std::string& out, const std::string& text) {
    // Tab and newline separate columns and rows in COPY, so they go out as a backslash and a
    // letter. Doubling a backslash also keeps a text from being read as the NULL mark.
    for (char c : text) {
        if (c == '\\' || c == '\t' || c == '\n' || c == '\r') out += '\\';
        out += c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : c;
    }
}

// One running COPY FROM STDIN. The constructor starts it, callers append whole rows to buffer()
// and call flushIfFull, and end() must close it before the connection can take another command.
// The connection stays the caller's.
class Copy {
public:
    Copy(PGconn* c, const std::string& sql) : c_(c) {
        PGresult* r = PQexec(c, sql.c_str());
        if (PQresultStatus(r) != PGRES_COPY_IN) fail(sql + ": " + PQerrorMessage(c));
        PQclear(r);
    }
    std::string& buffer() { return buffer_; }
    void flushIfFull() {
        // Sends once more than 1 MiB has gathered, which saves a call for each row.
        if (buffer_.size() > (1 << 20)) flush();
    }
    void end() {
        flush();
        // The null pointer ends the COPY as successful; a text here would make the server abandon
        // it.
        if (PQputCopyEnd(c_, nullptr) != 1) fail(PQerrorMessage(c_));
        // The server reports rows it rejected, such as duplicate keys, in this final result, so a
        // batch counts as loaded only after this check.
        PGresult* r = PQgetResult(c_);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) fail(PQerrorMessage(c_));
        PQclear(r);
    }

private:
    void flush() {
        if (!buffer_.empty() && PQputCopyData(c_, buffer_.data(), static_cast<int>(buffer_.size())) != 1)
            fail(PQerrorMessage(c_));
        buffer_.clear();
    }
    PGconn* c_;
    std::string buffer_;
};

// Works like generateSqlite, but over three connections with one COPY each, and with explicit
// record numbers that tie the three tables together.
void generatePostgres(const Options& o) {
    {
        // This block ends the backend's use of the tables before they are altered below.
        auto backend = makeIsamBackend(o.archive, ".", "generator");
        if (int e = backend->build(ArchiveFileName, {ArchiveRecordLength, ArchiveKey}); e && e != IsamFileExists)
            fail("cannot build oxfile: iserrno " + std::to_string(e) + " " + backend->lastFailure());
        if (!o.withoutRows)
            if (int e = backend->makeSideTable(ArchiveFileName, testTable())) fail("no test table: " + std::to_string(e));
    }
    // Three connections, one COPY each, so the tables load side by side.
    PGconn* records = PQconnectdb(o.archive.c_str());
    PGconn* files = PQconnectdb(o.archive.c_str());
    PGconn* rows = PQconnectdb(o.archive.c_str());
    for (PGconn* c : {records, files, rows}) {
        if (PQstatus(c) != CONNECTION_OK) fail(PQerrorMessage(c));
        // Commits return before their log is on disk: a server crash may lose the latest ones but
        // does not damage the database.
        pgExec(c, "SET synchronous_commit = off");
    }
    for (const TableIndex& index : testTable().indexes)
        if (!o.withoutRows) pgExec(rows, "DROP INDEX IF EXISTS " + quotedName(index.name));
    // The foreign keys are checked by each row's trigger: left out while loading, put back after.
    pgExec(files, "ALTER TABLE isam_record_files DROP CONSTRAINT IF EXISTS isam_record_files_recnum_fkey");
    if (!o.withoutRows) pgExec(rows, "ALTER TABLE isam_tests DROP CONSTRAINT IF EXISTS isam_tests_recnum_fkey");
    Generator generator(o);
    const auto start = std::chrono::steady_clock::now();
    // Each COPY is a transaction of its own, so a failure later on leaves the earlier batches
    // stored. With 450,000 tests the batches are 1 to 200,000, 200,001 to 400,000 and 400,001 to
    // 450,000.
    constexpr int64_t Batch = 200000;
    for (int64_t first = 1; first <= o.tests; first += Batch) {
        const int64_t last = std::min(o.tests, first + Batch - 1);
        Copy r(records, "COPY isam_records(recnum, file, key, image, station, stored_at) FROM STDIN");
        Copy f(files, "COPY isam_record_files(recnum, number, content) FROM STDIN");
        // Stays empty under --without-rows, and the later steps for the test table depend on it.
        std::optional<Copy> t;
        if (!o.withoutRows)
            t.emplace(rows, "COPY isam_tests(recnum, station, stored_at, " + sideColumnList(testTable()) + ") FROM STDIN");
        for (int64_t n = first; n <= last; ++n) {
            const Generated g = generator.make(n);
            std::string& out = r.buffer();
            // The file name in this column is the one the mark's update looks for at the end.
            out += std::to_string(n) + "\toxfile\t";
            hex(out, g.image.substr(12, 4));
            out += '\t';
            hex(out, g.image);
            // Station and time go in unescaped, as they contain only letters, digits and plain
            // punctuation.
            out += '\t' + g.station + '\t' + g.storedAt + '\n';
            r.flushIfFull();
            for (const StoredFile& file : g.files) {
                std::string& fo = f.buffer();
                fo += std::to_string(n) + '\t' + std::to_string(file.number) + '\t';
                // In hex the content's own line ends cannot break the COPY row.
                hex(fo, file.content);
                fo += '\n';
            }
            f.flushIfFull();
            if (t) {
                std::string& to = t->buffer();
                to += std::to_string(n) + '\t' + g.station + '\t' + g.storedAt;
                for (const TableValue& v : g.row) {
                    to += '\t';
                    // Text is escaped, numbers are written as text, and monostate becomes \N,
                    // COPY's mark for NULL.
                    if (const auto* s = std::get_if<std::string>(&v)) copyText(to, *s);
                    else if (const auto* d = std::get_if<double>(&v)) to += numberText(*d);
                    else to += "\\N";
                }
                to += '\n';
                t->flushIfFull();
            }
        }
        r.end();
        f.end();
        if (t) t->end();
        progress(last, o.tests, start);
    }
    std::fprintf(stderr, "\nindexing ...\n");
    // Rows loaded with explicit numbers do not advance the sequence; without this the next
    // ordinary insert could get a number already taken.
    pgExec(records, "SELECT setval('isam_records_recnum_seq', (SELECT max(recnum) FROM isam_records))");
    // Adding the key checks all loaded rows in one pass and fails if a file has no record.
    pgExec(files, "ALTER TABLE isam_record_files ADD CONSTRAINT isam_record_files_recnum_fkey FOREIGN KEY (recnum) "
                  "REFERENCES isam_records(recnum) ON DELETE CASCADE");
    if (!o.withoutRows) {
        // Gives this session more memory for the index builds that follow.
        pgExec(rows, "SET maintenance_work_mem = '1GB'");
        for (const std::string& sql : indexStatements("isam_tests")) pgExec(rows, sql);
        pgExec(rows, "ALTER TABLE isam_tests ADD CONSTRAINT isam_tests_recnum_fkey FOREIGN KEY (recnum) "
                     "REFERENCES isam_records(recnum) ON DELETE CASCADE");
        pgExec(rows, "UPDATE isam_tests_mark SET up_to = (SELECT max(recnum) FROM isam_records) WHERE file = 'oxfile'");
    }
    // VACUUM cannot run inside a transaction, which holds here because pgExec sends each command
    // by itself.
    pgExec(rows, "VACUUM ANALYZE");
    for (PGconn* c : {records, files, rows}) PQfinish(c);
    std::fprintf(stderr, "done in %.0f s\n",
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

// Reads the options from left to right, so a repeated one overrides the earlier. An argument that
// matches none ends the program.
Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Gives the text behind "--name=", or nothing if the argument is another option:
        // "--tests=500" yields "500", while "--tests" alone does not match.
        auto value = [&](const char* name) -> std::optional<std::string> {
            const std::string prefix = std::string(name) + "=";
            if (a.rfind(prefix, 0) == 0) return a.substr(prefix.size());
            return std::nullopt;
        };
        if (auto v = value("--archive")) o.archive = *v;
        else if (auto v = value("--tests")) o.tests = std::stoll(*v);
        else if (auto v = value("--stations")) o.stations = std::stoi(*v);
        else if (auto v = value("--years")) o.years = std::stoi(*v);
        else if (auto v = value("--rare")) o.rare = std::stoi(*v);
        else if (auto v = value("--seed")) o.seed = static_cast<unsigned>(std::stoul(*v));
        else if (auto v = value("--files")) o.allFiles = *v != "header";
        else if (a == "--without-rows") o.withoutRows = true;
        else fail("unknown option " + a);
    }
    // Generator::make divides by the numbers of tests and stations, so zero must not get past
    // here.
    if (o.archive.empty() || o.tests <= 0 || o.stations <= 0 || o.years <= 0)
        fail("usage: archive_generator --archive=DIR|postgresql://... --tests=N [--stations=S] [--years=Y] "
             "[--without-rows] [--rare=K] [--files=all|header] [--seed=N]");
    return o;
}

} // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    if (o.archive.rfind("postgres", 0) == 0) generatePostgres(o);
    else generateSqlite(o);
    return 0;
}
