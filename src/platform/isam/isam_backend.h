#pragma once
// Where the file manager keeps its files: records in key order, the key
// description, and the stored files that travel with a record. One backend
// holds any number of named files and one transaction across them.
// Every call returns 0 or an iserrno value (codes in isam_codes.h).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qvn {

// A reader beside the station (export, web view) opens the archive read-only.
enum class IsamAccess { ReadWrite, ReadOnly };

struct KeyDescription {
    int offset = 0;
    int length = 0;
    bool duplicates = false;
};

struct FileDescription {
    int recordLength = 0;
    KeyDescription key;
};

// A file kept with a record (the archive keeps a test's working files so).
struct StoredFile {
    int number = 0;
    std::string content;
    bool operator==(const StoredFile&) const = default;
};

struct RecordRow {
    int64_t recnum = 0;    // unique in its file, never reused
    std::string key;
    std::string image;     // recordLength bytes
    std::string station;   // who wrote the record
    std::string storedAt;  // when, in UTC: "2026-12-24T07:15:03.123Z"
};

// Which records a scan visits, in the order they were stored (record number order).
struct RecordScan {
    std::string storedFrom;   // stored at or after this UTC time (as storedAt); empty: from the first
    std::string storedBefore; // stored before this UTC time; empty: to the last
    std::string station;      // stored by this station; empty: by any
    bool newestFirst = false;
    int64_t limit = 0;        // at most this many records; 0: all
    int64_t beforeRecord = 0; // only record numbers below this one (the next page of a list); 0: all
    int64_t afterRecord = 0;  // only record numbers above this one; 0: all
    std::vector<int> onlyFiles; // only the stored files of these numbers come with each record; empty: all
};
// Sees one record with its stored files, which it may take (they are not
// looked at again); returns false to end the scan there. It must not call the
// backend it is scanning: that may be reading on meanwhile.
using RecordVisit = std::function<bool(const RecordRow&, std::vector<StoredFile>&)>;

// A table beside a file's records, one row a record: typed columns that the
// database indexes, so that questions across records are asked in SQL rather
// than by reading record after record. Besides its own columns every row has
// the record's `recnum`, `station` and `stored_at` (UTC text as RecordRow has
// it), taken from the record itself. A row goes when its record goes.
enum class ColumnType { Text, Number };
struct TableColumn {
    std::string name; // written quoted, so any characters but '"' serve
    ColumnType type = ColumnType::Text;
};
struct TableIndex {
    std::string name;    // unique among the database's indexes
    std::string columns; // the index's column list in SQL: "upper(product_type), verdict, recnum"
};
struct SideTable {
    std::string name; // SQL questions name it "{table}"
    std::vector<TableColumn> columns;
    std::vector<TableIndex> indexes;
};
// NULL, text or a number; count(*) and the like come as numbers.
using TableValue = std::variant<std::monostate, std::string, double>;
struct SideRow {
    int64_t recnum = 0;
    std::vector<TableValue> values;
};
// Sees one row of an answer; returns false to end it there.
using TableRowVisit = std::function<bool(const std::vector<TableValue>& row)>;

class IsamBackend {
public:
    virtual ~IsamBackend() = default;

    virtual int build(const std::string& file, const FileDescription& description) = 0;
    // ENOENT (2) when the file is not there.
    virtual int describe(const std::string& file, FileDescription& description) = 0;

    // One transaction over every file touched until commit or rollback.
    virtual int begin() = 0;
    virtual int commit() = 0;
    virtual int rollback() = 0;

    virtual int insert(const std::string& file, const std::string& key, const std::string& image,
                       const std::vector<StoredFile>& files, int64_t& recnum) = 0;
    // Reads in (key, recnum) order: the first, the one after (key, recnum), the first with key.
    // EENDFILE after the last; IsamNoRecord when no key is equal.
    virtual int readFirst(const std::string& file, RecordRow& row) = 0;
    virtual int readNext(const std::string& file, const std::string& key, int64_t recnum, RecordRow& row) = 0;
    virtual int readEqual(const std::string& file, const std::string& key, RecordRow& row) = 0;
    // Removes the record and its stored files; IsamNoRecord when it is gone.
    virtual int remove(const std::string& file, int64_t recnum) = 0;
    virtual int readStoredFiles(const std::string& file, int64_t recnum, std::vector<StoredFile>& files) = 0;

    // For readers beside the station (export, report, web view): every record
    // the scan selects with its files, streamed, so memory stays the same
    // however many there are; and one record by its number (IsamNoRecord when gone).
    virtual int scan(const std::string& file, const RecordScan& scan, const RecordVisit& visit) = 0;
    virtual int readRecord(const std::string& file, int64_t recnum, RecordRow& row) = 0;

    // The side table of file: made with its indexes when missing (0 when it is
    // there); ENOENT when the file is not there.
    virtual int makeSideTable(const std::string& file, const SideTable& table) = 0;
    // The rows of the records (values in the table's column order), in the
    // open transaction, or in one of its own; a row that is there is kept.
    virtual int insertSideRows(const std::string& file, const SideTable& table, const std::vector<SideRow>& rows) = 0;
    int insertSideRow(const std::string& file, const SideTable& table, int64_t recnum,
                      const std::vector<TableValue>& values) {
        return insertSideRows(file, table, {{recnum, values}});
    }
    // Up to limit records numbered above `after` without their row, ascending;
    // ENOENT when the table is not there yet.
    virtual int recordsWithoutRow(const std::string& file, const SideTable& table, int64_t after, int64_t limit,
                                  std::vector<int64_t>& recnums) = 0;
    // How far every record is known to have its row (ENOENT without the table),
    // and moving that on once every record up to `checked` has one: as far as
    // records stored more than a few minutes ago go, since a record numbered
    // below may still be on its way in a transaction of a station that does not
    // know the table.
    virtual int sideRowsMark(const std::string& file, const SideTable& table, int64_t& upTo) = 0;
    virtual int advanceSideRowsMark(const std::string& file, const SideTable& table, int64_t checked) = 0;
    // A question in SQL that both databases understand: "{table}" names the
    // side table, ?1, ?2, ... are params bound in order, never spliced in.
    // The rows are streamed, so an answer of any length keeps memory flat.
    // ENOENT when the table is not there.
    virtual int querySideTable(const std::string& file, const SideTable& table, const std::string& sql,
                               const std::vector<TableValue>& params, const TableRowVisit& visit) = 0;

    // What went wrong last, in the words of the storage underneath; empty when it has none.
    virtual std::string lastFailure() const { return {}; }
};

} // namespace qvn
