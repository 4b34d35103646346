/*
 * Prepares the current directory for an archive test and reads back what a store left there.
 * writeFinishedTest lays down the working files, storeFinishedTest judges and stores them, and
 * allCopiesOf, archivedRecords and recoveryLogSteps look at the result. Paths are relative or
 * taken from the current directory, so a test must be in its station directory before it calls
 * these helpers, and the local archive file must exist before a record is added to it.
 * RefusingBackend wraps a SQLite backend on that same directory and can make describe, insert or
 * commit fail.
 */
#include "storage/archive_fixture.h"

#include "platform/isam/make_isam_backend.h"

#include "storage/archive_file.h"
#include "storage/archived_files.h"
#include "archive/archive_store_screen.h"
#include "platform/isam/isam_manager.h"
#include "platform/isam/sqlite_backend.h"
#include "platform/program_exit.h"
#include "support/test_station.h"
#include "install/install_archive_file.h"
#include "verdict/working_verdict.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace qvn::test {

namespace {
// The headless front end's exit code when the program wants a key the script does not have.
constexpr int ExhaustedKeyScriptExit = 3;
} // namespace

HeaderFile rollHeader(const std::string& oxideBatch, const std::string& coater, const std::string& rollNumber,
                      const std::string& operatorName) {
    HeaderFile h;
    h.dateItem = "Ja02/80";
    h.timeItem = "02:03";
    h.oxideBatch = oxideBatch;
    h.productType = "PT7";
    h.bias = "12";
    h.recordLevel = "3";
    h.thickness = "0.0014";
    h.viscosity = "44";
    h.coater = coater;
    h.rollSize = "2400";
    h.rollNumber = rollNumber;
    h.operatorName = operatorName;
    return h;
}

std::string finishedTestContent(const char* workingFile, const std::string& tag) {
    // File name and tag are both in the first line, so a copy taken from the wrong file or from an
    // earlier run differs.
    return std::string(workingFile) + " of " + tag + "\n1.000000\n-2.500000\n";
}

void writeFinishedTest(const HeaderFile& header, const std::string& tag) {
    for (const ArchivedFile& archived : ArchivedFiles)
        writeFile(archived.workingFile, finishedTestContent(archived.workingFile, tag));
    // Replaces the tagged text that the loop wrote under this name: the header has to hold real
    // fields, because the store takes the roll's identity from it.
    writeFile(files::RollHeader, formatHeaderText(header));
    // The charts a restore opens compare with the working masters.
    for (const MasterSetEntry& entry : MasterSetMapping)
        if (!std::filesystem::exists(entry.workingMaster))
            writeFile(entry.workingMaster, entry.savedFrom ? readFile(entry.savedFrom) : "");
}

HeaderFile rollHeaderWithEmptyBias() {
    HeaderFile h = rollHeader("K12", "45", "07", "Smith");
    h.bias.clear();
    return h;
}

bool allCopiesOf(const std::string& baseName, const std::string& tag) {
    for (const ArchivedFile& archived : ArchivedFiles) {
        const std::string name = baseName + "." + std::to_string(archived.number);
        // The comparison is with the working files as they are now, so it has to be made before
        // another test overwrites them.
        if (readFile(name) != readFile(archived.workingFile)) return false;
        // The header carries no tag, so for it equality with the working file is all that is
        // asked. The std::string makes this a comparison of characters, not of pointers.
        if (archived.workingFile != std::string(files::RollHeader) &&
            readFile(name) != finishedTestContent(archived.workingFile, tag))
            return false;
    }
    return true;
}

std::vector<std::string> recoveryLogSteps() {
    std::vector<std::string> steps;
    // Without a log the stream fails at once and the list stays empty.
    std::ifstream in(RecoveryLogName);
    for (std::string line; std::getline(in, line);) {
        // The step is the third word of the line. In "a b WRITE c" the inner find gives 1 and the
        // outer one 3, so step is 4; the next space is at 9 and the length is 9 - 4 = 5. A step
        // that ends its line is also taken whole, as substr stops at the end of the string.
        size_t step = line.find(' ', line.find(' ') + 1) + 1;
        steps.push_back(line.substr(step, line.find(' ', step) - step));
    }
    return steps;
}

void installArchive() {
    // An empty result means that no file was built. Throwing stops a test from running on the
    // records of an archive that was there before.
    if (installArchiveFile(std::filesystem::current_path(), {}).empty())
        throw std::runtime_error("archive file already there");
}

void storeFinishedTest(Station& station, const HeaderFile& header, const std::string& tag) {
    writeFinishedTest(header, tag);
    station.console().pushScreen();
    storeTest(station, judgeWorkingTest("."), TestBench{});
}

ArchiveRecord archiveRecordOf(const HeaderFile& header) {
    ArchiveRecord record;
    // The position in this array is cast to the ArchiveField, so the order must be that of the
    // enumeration, and ArchiveFieldCount must not exceed the twelve values here.
    const std::string values[] = {header.dateItem,  header.timeItem,    header.oxideBatch, header.productType,
                                  header.bias,      header.recordLevel, header.thickness,  header.viscosity,
                                  header.coater,    header.rollSize,    header.rollNumber, header.operatorName};
    for (int k = 0; k < ArchiveFieldCount; ++k) record.store(static_cast<ArchiveField>(k), values[k]);
    return record;
}

ArchiveCopy taggedArchiveCopy(const HeaderFile& header, const std::string& tag) {
    ArchiveCopy copy;
    copy.record = archiveRecordOf(header);
    copy.files = {{1, "frline of " + tag + "\n"}, {3, "frhead of " + tag + "\n"}};
    return copy;
}

void addArchiveRecord(const HeaderFile& header, const std::vector<StoredFile>& files, const std::string& archive) {
    IsamManager isam(makeIsamBackend(archive, std::filesystem::current_path(), "writer"));
    int handle = isam.isopen(ArchiveFileName, BrowseOpenMode);
    // A negative handle is a failed open. This and a refused write throw, so a test cannot go on
    // without the record it relies on.
    if (handle < 0) throw std::runtime_error("no archive file");
    if (isam.iswrite(handle, archiveRecordOf(header).bytes(), files) != 0) throw std::runtime_error("cannot add a record");
}

std::optional<Outcome> runUntilKeysAreUsed(Station& station, const std::function<Outcome(Station&)>& screen) {
    try {
        return screen(station);
    } catch (const ProgramExit& exit) {
        // Only the exit code for a used-up key script becomes an empty result; a ProgramExit with
        // another code goes on to the caller unchanged.
        if (exit.code() != ExhaustedKeyScriptExit) throw;
        return std::nullopt;
    }
}

std::vector<StoredRecord> archivedRecords() {
    IsamManager isam(std::make_unique<SqliteBackend>(std::filesystem::current_path(), "reader"));
    std::vector<StoredRecord> out;
    int handle = isam.isopen(ArchiveFileName, ISINPUT);
    // An archive that cannot be opened looks the same to the caller as one without records.
    if (handle < 0) return out;
    StoredRecord r;
    // The buffer must have the file's record length before isread fills it, and that length is
    // known only once the file is open.
    r.record.fitTo(isam.isreclen());
    // The first read asks for the first record and the later ones for the next. A nonzero result
    // ends the list, whether it is the end of the file or an error.
    for (int mode = ISFIRST; isam.isread(handle, r.record.bytes(), mode) == 0; mode = ISNEXT) {
        isam.isreadfiles(handle, r.files);
        out.push_back(r);
    }
    return out;
}

// The current directory is read here, so the object has to be made after the test has entered its
// station directory.
RefusingBackend::RefusingBackend()
    : inner_(std::make_unique<SqliteBackend>(std::filesystem::current_path(), "test")) {}
RefusingBackend::~RefusingBackend() = default;

int RefusingBackend::build(const std::string& file, const FileDescription& description) {
    return inner_->build(file, description);
}
int RefusingBackend::describe(const std::string& file, FileDescription& description) {
    // Counted before the refusal is decided, so refused calls are included.
    ++describes;
    return refuseDescribe ? refuseDescribe : inner_->describe(file, description);
}
int RefusingBackend::begin() { return inner_->begin(); }
int RefusingBackend::commit() {
    // The rollback makes a refused commit leave neither rows nor an open transaction behind. Its
    // own result is dropped, as the caller is to see the code that was asked for.
    if (refuseCommit) {
        inner_->rollback();
        return refuseCommit;
    }
    return inner_->commit();
}
int RefusingBackend::rollback() { return inner_->rollback(); }
int RefusingBackend::insert(const std::string& file, const std::string& key, const std::string& image,
                            const std::vector<StoredFile>& files, int64_t& recnum) {
    ++inserts;
    // A refused insert does not reach the database: no row is written and recnum keeps the
    // caller's value.
    return refuseInsert ? refuseInsert : inner_->insert(file, key, image, files, recnum);
}
int RefusingBackend::readFirst(const std::string& file, RecordRow& row) { return inner_->readFirst(file, row); }
int RefusingBackend::readNext(const std::string& file, const std::string& key, int64_t recnum, RecordRow& row) {
    return inner_->readNext(file, key, recnum, row);
}
int RefusingBackend::readEqual(const std::string& file, const std::string& key, RecordRow& row) {
    return inner_->readEqual(file, key, row);
}
int RefusingBackend::remove(const std::string& file, int64_t recnum) { return inner_->remove(file, recnum); }
int RefusingBackend::readStoredFiles(const std::string& file, int64_t recnum, std::vector<StoredFile>& files) {
    return inner_->readStoredFiles(file, recnum, files);
}

int RefusingBackend::scan(const std::string& file, const RecordScan& scan, const RecordVisit& visit) {
    return inner_->scan(file, scan, visit);
}

int RefusingBackend::readRecord(const std::string& file, int64_t recnum, RecordRow& row) {
    return inner_->readRecord(file, recnum, row);
}
int RefusingBackend::makeSideTable(const std::string& file, const SideTable& table) {
    return inner_->makeSideTable(file, table);
}
// Side rows are passed on whatever refuseInsert says and are not counted in inserts.
int RefusingBackend::insertSideRows(const std::string& file, const SideTable& table, const std::vector<SideRow>& rows) {
    return inner_->insertSideRows(file, table, rows);
}
int RefusingBackend::recordsWithoutRow(const std::string& file, const SideTable& table, int64_t after, int64_t limit,
                                       std::vector<int64_t>& recnums) {
    return inner_->recordsWithoutRow(file, table, after, limit, recnums);
}
int RefusingBackend::sideRowsMark(const std::string& file, const SideTable& table, int64_t& upTo) {
    return inner_->sideRowsMark(file, table, upTo);
}
int RefusingBackend::advanceSideRowsMark(const std::string& file, const SideTable& table, int64_t checked) {
    return inner_->advanceSideRowsMark(file, table, checked);
}
int RefusingBackend::querySideTable(const std::string& file, const SideTable& table, const std::string& sql,
                                    const std::vector<TableValue>& params, const TableRowVisit& visit) {
    return inner_->querySideTable(file, table, sql, params, visit);
}

} // namespace qvn::test
