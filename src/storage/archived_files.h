#pragma once
// The thirteen working files of a test that the archive keeps, by the numbers
// of the master set files (number 4, the no-data list, is not kept).
#include "results/working_file_names.h"

#include <array>

namespace qvn {

struct ArchivedFile {
    int number;
    const char* workingFile;
};

inline constexpr size_t ArchivedFileCount = 13;

inline constexpr std::array<ArchivedFile, ArchivedFileCount> ArchivedFiles = [] {
    std::array<ArchivedFile, ArchivedFileCount> files{};
    size_t i = 0;
    for (const MasterSetEntry& entry : MasterSetMapping)
        if (entry.savedFrom) files[i++] = {entry.number, entry.savedFrom};
    return files;
}();

// Whether number is one of the thirteen working files' (the verdict and the master go with the record only).
constexpr bool isArchivedFileNumber(int number) {
    for (const ArchivedFile& archived : ArchivedFiles)
        if (archived.number == number) return true;
    return false;
}

// The working master files the test was compared with, stored with it under
// their set numbers plus this offset, so that a report or the web view shows
// the master the operator saw; the restore leaves them be.
inline constexpr int StoredMasterNumberOffset = 100;

inline constexpr std::array<ArchivedFile, ArchivedFileCount> ArchivedMasterFiles = [] {
    std::array<ArchivedFile, ArchivedFileCount> files{};
    size_t i = 0;
    for (const MasterSetEntry& entry : MasterSetMapping)
        if (entry.savedFrom) files[i++] = {entry.number + StoredMasterNumberOffset, entry.workingMaster};
    return files;
}();

} // namespace qvn
