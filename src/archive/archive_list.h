#pragma once
// The archive list as the operator moves through it: the tests read so far in
// key order, the 21 list positions shown over them and the highlight bar.
// Records are read as the list needs them, so a large archive opens at once,
// and the list scrolls with the bar beyond the 21st test.
#include "platform/isam/isam_manager.h"
#include "storage/archive_record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qvn {

struct ListedTest {
    ArchiveRecord record;
    int64_t recnum = 0;
    std::string line;
    std::string station; // that stored it
};

class ArchiveList {
public:
    static constexpr int Positions = 21;

    explicit ArchiveList(IsamManager& isam) : isam_(isam) {}

    // Opens the archive file and reads the tests of the first screen; an
    // archive that cannot be opened or holds no record gives an empty list.
    void open();
    // Empties the list, zeroes the record buffer, closes the archive handle.
    void close();

    // The test shown at a list position, or nullptr when the position is empty.
    const ListedTest* at(int position) const;
    const ListedTest* selected() const { return at(position); }

    // Moves the shown tests by one when there is a test beyond the window.
    bool scrollDown();
    bool scrollUp();

    // Puts handle on the listed test itself (not merely one with its key) and
    // leaves its record in the record buffer; false when it is gone.
    bool seek(int handle, const ListedTest& test);
    // The files stored with the listed test; none when it is gone or the list is closed.
    std::vector<StoredFile> storedFiles(const ListedTest& test);

    int handle() const { return handle_; }
    // The archive's database could not be reached when the list was opened.
    bool unreachable() const { return unreachable_; }
    // The archive file would not open, or a read failed before its end: tests may be missing.
    bool unreadable() const { return unreadable_; }
    ArchiveRecord& recordBuffer() { return buffer_; }

    int position = 0; // of the highlight bar

private:
    // Reads on to the next record that is listed; false at the end.
    bool readNext();
    bool loaded(size_t index);

    IsamManager& isam_;
    int handle_ = -1;
    ArchiveRecord buffer_;
    std::vector<ListedTest> tests_;
    size_t top_ = 0; // index of the test at position 0
    bool atEnd_ = true;
    bool started_ = false;
    bool unreachable_ = false;
    bool unreadable_ = false;
};

} // namespace qvn
