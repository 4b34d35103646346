/*
 * Lays a stored test out as files in a new temporary directory and turns the chart screens' file
 * names into paths inside it. The constructor does all the writing, chartScreens only rewrites
 * names, and the destructor deletes the directory, so the descriptions handed out can be read from
 * only while the object lives.
 */
#include "export/stored_test_folder.h"

#include "charts/chart_sequence.h"
#include "storage/archived_files.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace qvn {

namespace {

void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The result is null for a number in neither list, and the constructor then leaves that file out.
const char* workingFileOf(int number) {
    for (const auto* list : {&ArchivedFiles, &ArchivedMasterFiles})
        for (const ArchivedFile& file : *list)
            if (file.number == number) return file.workingFile;
    return nullptr;
}

void placeIn(RollFiles& roll, const std::filesystem::path& folder) {
    // An empty name must stay empty, since joining it to the folder would give the folder's own
    // path.
    for (std::string* name : {&roll.curve, &roll.values, &roll.header})
        if (!name->empty()) *name = (folder / *name).string();
}

} // namespace

StoredTestFolder::StoredTestFolder(const std::vector<StoredFile>& files, const std::filesystem::path& stationDir) {
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and path_ is taken only
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "qvn-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder for the charts");
    path_ = pattern;
    bool masterStored = false;
    for (const StoredFile& file : files)
        if (const char* name = workingFileOf(file.number)) {
            writeFile(path_ / name, file.content);
            // One stored master file is enough to keep all of the station's masters out, so the
            // two sources are never mixed.
            masterStored = masterStored || file.number > StoredMasterNumberOffset;
        }
    if (masterStored) return;
    // With an error code, a master that cannot be copied does not throw and the loop goes on to
    // the next.
    std::error_code ec;
    for (const MasterSetEntry& entry : MasterSetMapping)
        std::filesystem::copy_file(stationDir / entry.workingMaster, path_ / entry.workingMaster, ec);
}

StoredTestFolder::~StoredTestFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::vector<ChartDescription> StoredTestFolder::chartScreens() const {
    std::vector<ChartDescription> screens = chartSequenceScreens();
    for (ChartDescription& screen : screens) {
        placeIn(screen.sources.master, path_);
        placeIn(screen.sources.test, path_);
    }
    return screens;
}

} // namespace qvn
