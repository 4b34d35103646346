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
// Room kept on the disk for a test that cannot be stored: a file of blocks in
// the station directory, given up when the spool has no other room, so a full
// disk never loses a test.
inline constexpr const char* SpoolReserveName = "archive-spool.reserve";
inline constexpr uintmax_t SpoolReserveBytes = 512 * 1024;

struct SpooledTest {
    std::filesystem::path path;
    ArchiveCopy copy;
    std::optional<int64_t> sentAs; // record number of a send not known to be committed
};

// Keeps copy in the spool of the current directory, with the archive it is
// meant for, giving up the reserve when the disk has no other room; the
// file's path, or nullopt when it could not be written.
std::optional<std::filesystem::path> spoolTest(const ArchiveCopy& copy, std::optional<int64_t> sentAs = {});

// Makes the spool's reserve when it is not whole (at start-up: after a full
// disk it comes back once there is room again); false when there is no room.
bool keepSpoolReserve();

// Rewrites a spooled test with the record number of its send; false when it cannot.
bool markSpooledTestSent(SpooledTest& test, int64_t recnum);

// Every spooled test, oldest first. A file that is not a whole spooled test
// of ours is left alone for the service engineer.
std::vector<SpooledTest> spooledTests();

} // namespace qvn
