#include "archive/archive_restore.h"

#include "archive/archive_base_name.h"
#include "archive/archived_files.h"
#include "charts/chart_sequence.h"
#include "results/copy_working_file.h"
#include "results/working_file_io.h"

namespace qvn {

namespace {

const char* workingFileOf(int number) {
    for (const ArchivedFile& archived : ArchivedFiles)
        if (archived.number == number) return archived.workingFile;
    return nullptr;
}

std::vector<StoredFile> storedFilesOf(IsamManager& isam, ArchiveList& list, const ListedTest& test) {
    std::vector<StoredFile> files;
    if (list.handle() >= 0 && list.seek(list.handle(), test)) isam.isreadfiles(list.handle(), files);
    return files;
}

void restoreFiles(IsamManager& isam, ArchiveList& list) {
    const ListedTest* test = list.selected();
    if (!test) return;
    const std::vector<StoredFile> stored = storedFilesOf(isam, list, *test);
    if (!stored.empty()) {
        for (const StoredFile& file : stored)
            if (const char* workingFile = workingFileOf(file.number)) writeWorkingFile(workingFile, file.content);
        return;
    }
    // Tests stored before their files went with the record have only the copies.
    const std::string baseName = archiveBaseName(test->record);
    if (baseName.empty()) return;
    for (const ArchivedFile& archived : ArchivedFiles)
        copyWorkingFile(archiveCopyName(baseName, archived.number), archived.workingFile);
}

} // namespace

Outcome restoreTest(Station& station, ArchiveList& list) {
    restoreFiles(station.isam(), list);
    list.close();
    station.console().restoreScreen(1);
    station.console().clearScreen();
    return showChartSequence(station);
}

} // namespace qvn
