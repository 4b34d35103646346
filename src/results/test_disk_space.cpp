#include "results/test_disk_space.h"

#include "results/working_file_names.h"

namespace qvn {

namespace {

constexpr std::uintmax_t Block = 4096;
constexpr std::uintmax_t BlocksAFile = 2;
// The working file's temporary, its archive copy and its spool copy.
constexpr std::uintmax_t PlacesAFile = 3;
// The record, its stored files and the journal's pages in the archive file.
constexpr std::uintmax_t ArchiveRecordSpace = 64 * 1024;

} // namespace

std::uintmax_t diskSpaceForOneTest() {
    return MasterSetMapping.size() * PlacesAFile * BlocksAFile * Block + ArchiveRecordSpace;
}

} // namespace qvn
