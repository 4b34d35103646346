#pragma once
// The manager's transaction log: one text line per begin, write, delete,
// commit and rollback, appended with one write each and never synced: the
// database holds every commit durably, and the log, which is read by people and
// by the station's check of its archive copies, reaches the disk with the file
// system's own writing back. Never truncated or replayed by the station.
#include <cstdint>
#include <string>
#include <string_view>

namespace qvn {

class IsamJournal {
public:
    IsamJournal() = default;
    ~IsamJournal();
    IsamJournal(const IsamJournal&) = delete;
    IsamJournal& operator=(const IsamJournal&) = delete;

    // Opens an existing log for appending: 0, or the errno (a missing file counts).
    int open(const std::string& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }

    // Each returns 0, or the errno of a failed write.
    int begin();
    int write(std::string_view file, int64_t recnum, std::string_view image);
    int remove(std::string_view file, int64_t recnum, std::string_view image);
    int commit();
    int rollback();

private:
    int append(std::string_view entry);

    int fd_ = -1;
};

} // namespace qvn
