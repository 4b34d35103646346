#pragma once
// The manager's transaction log: one text line per begin, write, delete,
// commit and rollback, appended; a commit line is synced to disk before the
// commit is reported done. Never truncated or replayed by the station.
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

    // Each returns 0, or the errno of a failed write or sync.
    int begin();
    int write(std::string_view file, int64_t recnum, std::string_view image);
    int remove(std::string_view file, int64_t recnum, std::string_view image);
    int commit();   // synced
    int rollback();

private:
    int append(std::string_view entry, bool sync);

    int fd_ = -1;
};

} // namespace qvn
