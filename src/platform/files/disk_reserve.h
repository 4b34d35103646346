#pragma once
// Room kept on the station's disk for the moment it is full: a file of blocks
// really given (not a hole) in the station directory, given up when a file the
// station replaces finds no room, so that a test measured on a disk others
// filled is still finished and kept. It comes back at the next start once
// there is room again.
#include <cstdint>

namespace qvn {

inline constexpr const char* DiskReserveName = "qvn-station.reserve";
// More than a whole test: its working files, its spooled copy and the archive's write.
inline constexpr uintmax_t DiskReserveBytes = 512 * 1024;

// Makes the reserve in the current directory when it is not whole; false when there is no room.
bool keepDiskReserve();

// Removes the reserve when it lies on the file system of the folder `near`
// (a file elsewhere gains nothing by it); true when there was one to give up.
bool giveUpDiskReserve(const char* near);

} // namespace qvn
