#pragma once
// Station directories for archive tests: the working files of a finished
// test, an archive file, stores, and a backend that refuses on request.
#include "platform/isam/isam_backend.h"
#include "storage/archive_copy.h"
#include "storage/archive_record.h"
#include "results/header_file.h"
#include "core/outcome.h"
#include "core/station.h"

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace qvn::test {

// A roll's header with the given identifying values and plain others.
HeaderFile rollHeader(const std::string& oxideBatch, const std::string& coater, const std::string& rollNumber,
                      const std::string& operatorName = "Smith");

// Writes "frhead.qvn" and the thirteen archived working files; each file's
// content names the file and carries tag, so tests can tell runs apart.
// Working master files are added when missing, for the charts.
void writeFinishedTest(const HeaderFile& header, const std::string& tag);
std::string finishedTestContent(const char* workingFile, const std::string& tag);

// The roll's header with the bias left empty on the identification screen.
HeaderFile rollHeaderWithEmptyBias();

// Whether "BASE.1" .. "BASE.14" hold the working files written by writeFinishedTest with tag.
bool allCopiesOf(const std::string& baseName, const std::string& tag);

// The step of each line of "recovery.log" ("BEGIN", "WRITE", "COMMIT", ...).
std::vector<std::string> recoveryLogSteps();

// Builds the empty archive file as `qvn-station init` does.
void installArchive();

// Writes the working files of the test and stores it on station.
void storeFinishedTest(Station& station, const HeaderFile& header, const std::string& tag);

// The record of a roll's header, its fields in header order.
ArchiveRecord archiveRecordOf(const HeaderFile& header);

// A spoolable copy of the roll: its record and two files whose content carries tag.
ArchiveCopy taggedArchiveCopy(const HeaderFile& header, const std::string& tag);

// Adds a record straight to "oxfile" (no copies), its fields in header order,
// in the archive named as by --archive (empty: the local file).
void addArchiveRecord(const HeaderFile& header, const std::vector<StoredFile>& files = {},
                      const std::string& archive = {});

// Runs a screen function with keys until they are used up, so the screen
// stays as it was at the next key read; the outcome when it ended first.
std::optional<Outcome> runUntilKeysAreUsed(Station& station, const std::function<Outcome(Station&)>& screen);

struct StoredRecord {
    ArchiveRecord record;
    std::vector<StoredFile> files;
};
// Every record of "oxfile" in key order, with its stored files.
std::vector<StoredRecord> archivedRecords();

// Passes every call to a SQLite backend, but refuses the calls named.
class RefusingBackend final : public IsamBackend {
public:
    RefusingBackend();
    ~RefusingBackend() override;
    int refuseDescribe = 0; // the iserrno an open fails with; 0 passes
    int refuseInsert = 0; // the iserrno an insert fails with; 0 passes
    int refuseCommit = 0;
    int inserts = 0;
    int describes = 0; // every open of a file asks for its description: each a wait on a database out of reach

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

private:
    std::unique_ptr<IsamBackend> inner_;
};

} // namespace qvn::test
