#include "storage/archive_copy.h"

#include "platform/files/file_replacement.h"
#include "results/header_file.h"
#include "results/working_file_io.h"
#include "storage/archive_base_name.h"
#include "storage/archive_bench.h"
#include "storage/archive_verdict.h"
#include "storage/archived_files.h"

namespace qvn {

static_assert(ArchiveFieldCount == HeaderLineCount, "one record field a header line");

int prepareArchiveCopy(ArchiveCopy& copy, const TestVerdict& verdict, const TestBench& bench) {
    // By line, as the charts read it, so a field left empty keeps the later ones in
    // their places. The sequence writes the header at its start; a missing one stores blank fields.
    const auto lines = readHeaderFile(files::RollHeader).value_or(HeaderFile{}).lines();
    copy.record.clear();
    for (int k = 0; k < ArchiveFieldCount; ++k)
        copy.record.store(static_cast<ArchiveField>(k), lines[static_cast<size_t>(k)]);

    const std::string baseName = archiveBaseName(copy.record);
    copy.files.clear();
    for (const ArchivedFile& archived : ArchivedFiles) {
        std::string content;
        if (readFileBytes(archived.workingFile, content) != ReplaceStep::Done) continue;
        copy.files.push_back({archived.number, std::move(content)});
    }
    if (!baseName.empty()) {
        // The record keeps these same bytes in its own transaction, and a restore reads them from
        // there: one sync for all the copies is enough, never a sync per file.
        std::vector<FileContent> copies;
        for (const StoredFile& file : copy.files) copies.push_back({archiveCopyName(baseName, file.number), file.content});
        replaceFilesContent(copies);
    }
    // The verdict and the bench go with the record alone: a restore has no use for copies of them.
    copy.files.push_back(verdictFile(verdict));
    copy.files.push_back(benchFile(bench));
    for (const ArchivedFile& master : ArchivedMasterFiles) {
        std::string content;
        if (readFileBytes(master.workingFile, content) == ReplaceStep::Done)
            copy.files.push_back({master.number, std::move(content)});
    }
    return 0;
}

} // namespace qvn
