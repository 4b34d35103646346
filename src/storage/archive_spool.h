#pragma once
// Tests kept on the station while the plant database cannot be reached: one
// file a test in the spool folder of the station directory, written whole
// (synced, renamed into place), holding the record and the test's files.
// A file whose send was begun carries the record number the database gave
// it, so a send whose commit went unanswered is never made twice.
#include "storage/archive_copy.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qvn {

inline constexpr const char* SpoolFolderName = "archive-spool";
inline constexpr const char* SpoolFileExtension = ".test";


struct SpooledTest {
    std::filesystem::path path;
    ArchiveCopy copy;
    std::optional<int64_t> sentAs; // record number of a send not known to be committed
    // Whether the file names the archive meant (copy.archive); one kept before they did goes to the station's.
    bool archiveKnown = false;
};

// Keeps copy in the spool of the current directory, with the archive it is
// meant for (on a full disk in the room the station keeps for it); the
// file's path, or nullopt when it could not be written.
std::optional<std::filesystem::path> spoolTest(const ArchiveCopy& copy, std::optional<int64_t> sentAs = {});


// Rewrites a spooled test with the record number of its send; false when it cannot.
bool markSpooledTestSent(SpooledTest& test, int64_t recnum);

// Every spooled test, oldest first. A file that is not a whole spooled test
// of ours is left alone for the service engineer.
std::vector<SpooledTest> spooledTests();

} // namespace qvn
