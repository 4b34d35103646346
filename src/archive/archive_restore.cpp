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

void restoreFiles(ArchiveList& list) {
    const ListedTest* test = list.selected();
    if (!test) return;
    const std::vector<StoredFile> stored = list.storedFiles(*test);
    // The verdict kept beside them is no working file: it alone restores nothing.
    bool restored = false;
    for (const StoredFile& file : stored)
        if (const char* workingFile = workingFileOf(file.number)) {
            writeWorkingFile(workingFile, file.content);
            restored = true;
        }
    if (restored) return;
    // Tests stored before their files went with the record have only the copies.
    const std::string baseName = archiveBaseName(test->record);
    if (baseName.empty()) return;
    for (const ArchivedFile& archived : ArchivedFiles)
        copyWorkingFile(archiveCopyName(baseName, archived.number), archived.workingFile);
}

} // namespace

Outcome restoreTest(Station& station, ArchiveList& list) {
    restoreFiles(list);
    list.close();
    station.console().restoreScreen(1);
    station.console().clearScreen();
    return showChartSequence(station);
}

} // namespace qvn
