#include "archive/archive_restore.h"

#include "chart_screens/chart_sequence.h"
#include "results/copy_working_file.h"
#include "results/incomplete_test_mark.h"
#include "results/working_file_io.h"
#include "storage/archive_base_name.h"
#include "storage/archive_bench.h"
#include "storage/archived_files.h"

#include <algorithm>
#include <filesystem>

namespace qvn {

namespace {

const char* workingFileOf(int number) {
    for (const ArchivedFile& archived : ArchivedFiles)
        if (archived.number == number) return archived.workingFile;
    return nullptr;
}

// The charts mark a simulated test by its bench: a test stored without one must not keep the last test's.
void restoreBench(const std::vector<StoredFile>& stored) {
    for (const StoredFile& file : stored)
        if (file.number == BenchFileNumber) {
            writeWorkingFile(files::TestBenchFile, file.content);
            return;
        }
    std::error_code ec;
    std::filesystem::remove(files::TestBenchFile, ec);
}

void restoreFiles(ArchiveList& list) {
    const ListedTest* test = list.selected();
    if (!test) return;
    const std::vector<StoredFile> stored = list.storedFiles(*test);
    // The verdict kept beside them is no working file: it alone restores nothing.
    const bool withFiles = std::any_of(stored.begin(), stored.end(),
                                       [](const StoredFile& file) { return workingFileOf(file.number) != nullptr; });
    const std::string baseName = archiveBaseName(test->record);
    if (!withFiles && baseName.empty()) return;
    // The files go back one by one: a restore cut short is an incomplete set.
    markTestIncomplete(files::RollHeader);
    if (withFiles) {
        for (const StoredFile& file : stored)
            if (const char* workingFile = workingFileOf(file.number)) writeWorkingFile(workingFile, file.content);
    } else {
        // Tests stored before their files went with the record have only the copies.
        for (const ArchivedFile& archived : ArchivedFiles)
            copyWorkingFile(archiveCopyName(baseName, archived.number), archived.workingFile);
    }
    restoreBench(stored);
    markTestComplete(files::RollHeader);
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
