#pragma once
// One station per directory: the station run holds an exclusive flock on a
// lock file in its directory for as long as it runs, warm restarts included.
// Two stations in one directory would store each test twice and write over
// each other's working files. init and the read-only commands never take it.
#include <filesystem>
#include <string>

namespace qvn {

inline constexpr const char* StationLockName = "qvn-station.lock";
// The lock's descriptor, handed on to the program a warm restart executes.
inline constexpr const char* HandedOnLockVariable = "QVN_STATION_LOCK_FD";

inline constexpr const char* StationInUseMessage =
    "qvn-station: the station directory %s is in use by process %s (%s): one station runs in a directory";
inline constexpr const char* LockNotTakenMessage = "qvn-station: cannot take the station lock %s: %s";

class StationLock {
public:
    // Takes the lock of dir at once or throws ProgramExit (StationDirectoryInUse)
    // naming the directory and the process holding it. A lock that is there
    // but cannot be held (a directory, a symbolic link, a file the station may
    // not open, not a regular file) throws ProgramExit (StationLockNotTaken)
    // saying why; a link is never followed. handedOn is the descriptor a warm
    // restart passed on (empty when there is none). Without createWhenMissing
    // a missing lock is not made and the station runs without one.
    static StationLock take(const std::filesystem::path& dir, const std::string& handedOn,
                            bool createWhenMissing = true);

    StationLock(StationLock&& other) noexcept;
    StationLock& operator=(StationLock&&) = delete;
    StationLock(const StationLock&) = delete;
    ~StationLock();

    // Keeps the lock held across the exec of a warm restart: the descriptor
    // stays open in the new program, which finds it by HandedOnLockVariable.
    void handOnAcrossRestart() const;

private:
    explicit StationLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

} // namespace qvn
