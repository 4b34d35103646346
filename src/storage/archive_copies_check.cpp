/*
 * Repairs archive copies from the records they belong to. The end of the recovery log yields the
 * newest writes to the archive file; each logged image gives a base name and the record to seek,
 * and the files stored with that record are compared byte for byte with the copies on disk. The
 * log and the archive are only read, and a log or record that cannot be read leads to no repair.
 */
#include "storage/archive_copies_check.h"

#include "platform/files/file_replacement.h"
#include "storage/archive_base_name.h"
#include "storage/archive_file.h"
#include "storage/archived_files.h"
#include "storage/hex_text.h"
#include "storage/seek_record.h"

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qvn {

namespace {

// The end of the log is enough: a store writes a few lines.
constexpr long LogTailBytes = 64 * 1024;

struct LoggedWrite {
    int64_t recnum = 0;
    std::vector<char> image;
};

std::string logTail() {
    std::FILE* log = std::fopen(RecoveryLogName, "rb");
    if (!log) return {};
    std::string tail;
    if (std::fseek(log, 0, SEEK_END) == 0) {
        const long size = std::ftell(log);
        // A log of 100000 bytes is read from 34464, which leaves 65536 bytes; the first line of
        // such a tail may be cut.
        const long from = size > LogTailBytes ? size - LogTailBytes : 0;
        tail.resize(static_cast<size_t>(size - from));
        if (std::fseek(log, from, SEEK_SET) != 0 || std::fread(tail.data(), 1, tail.size(), log) != tail.size())
            tail.clear();
    }
    std::fclose(log);
    return tail;
}

// Lines "TIME PID STEP [FILE RECNUM IMAGE]", walked from the end.
std::vector<LoggedWrite> lastWrites() {
    std::vector<std::string> lines;
    std::istringstream text(logTail());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    std::vector<LoggedWrite> writes;
    for (auto line = lines.rbegin(); line != lines.rend() && writes.size() < CheckedRecords; ++line) {
        std::istringstream words(*line);
        std::string time, pid, step, file, image;
        int64_t recnum = 0;
        if (!(words >> time >> pid >> step)) continue;
        // Writes gathered so far are newer than the rolled-back store and are kept.
        if (step == "ROLLBACK") break;
        // Lines skipped here, such as writes to other files, do not count towards CheckedRecords.
        if (step != "WRITE" || !(words >> file >> recnum >> image) || file != ArchiveFileName) continue;
        LoggedWrite write{recnum, {}};
        if (fromHex(image, write.image)) writes.push_back(std::move(write));
    }
    return writes;
}

int makeGood(IsamManager& isam, int handle, const LoggedWrite& write, std::set<std::string>& checked) {
    ArchiveRecord record;
    // The logged image serves to name and find the record; the contents to compare come from the
    // archive itself.
    record.bytes() = write.image;
    const std::string baseName = archiveBaseName(record);
    // Only the newest record of a name owns its copies.
    if (baseName.empty() || !checked.insert(baseName).second) return 0;
    ArchiveRecord buffer;
    buffer.fitTo(isam.isreclen());
    record.fitTo(isam.isreclen());
    std::vector<StoredFile> files;
    // The name is already marked as checked, so when its newest record cannot be found, an older
    // write of the same name is not used in its place.
    if (!seekRecord(isam, handle, buffer, record, write.recnum) || isam.isreadfiles(handle, files) != 0) return 0;
    std::vector<FileContent> stale;
    for (const StoredFile& file : files) {
        // A record also holds files that have no copy on disk, such as the bench.
        if (!isArchivedFileNumber(file.number)) continue;
        const std::string name = archiveCopyName(baseName, file.number);
        std::string content;
        // A copy that cannot be read is treated like one that differs.
        if (readFileBytes(name, content) != ReplaceStep::Done || content != file.content)
            stale.push_back({name, file.content});
    }
    int rewritten = 0;
    // Only replacements that ran to the end are counted.
    for (ReplaceStep step : replaceFilesContent(stale)) rewritten += step == ReplaceStep::Done;
    return rewritten;
}

} // namespace

int checkArchiveCopies(IsamManager& isam) {
    const std::vector<LoggedWrite> writes = lastWrites();
    if (writes.empty()) return 0;
    const int handle = isam.isopen(ArchiveFileName, ISINPUT + ISMANULOCK);
    if (handle < 0) return 0;
    std::set<std::string> checked;
    int rewritten = 0;
    // The writes must stay newest first, since the first one to claim a base name shuts out the
    // rest.
    for (const LoggedWrite& write : writes) rewritten += makeGood(isam, handle, write, checked);
    isam.isclose(handle);
    return rewritten;
}

} // namespace qvn
