#include "archive/archive_list.h"

#include "archive/archive_list_line.h"
#include "storage/archive_file.h"
#include "storage/seek_record.h"

#include <cerrno>

namespace qvn {

namespace {

// A record whose date is shorter than this is not a test and is not listed.
constexpr size_t ShortestListedDate = 3;

} // namespace

void ArchiveList::open() {
    handle_ = isam_.isopen(ArchiveFileName, BrowseOpenMode);
    atEnd_ = handle_ < 0;
    unreachable_ = atEnd_ && isam_.iserrno() == IsamUnreachable;
    // A missing archive file is an empty archive; any other refusal hides tests.
    unreadable_ = atEnd_ && !unreachable_ && isam_.iserrno() != ENOENT;
    started_ = false;
    if (!atEnd_) buffer_.fitTo(isam_.isreclen());
    loaded(Positions - 1);
}

void ArchiveList::close() {
    tests_.clear();
    top_ = 0;
    buffer_.clear();
    if (handle_ >= 0) isam_.isclose(handle_);
    handle_ = -1;
    atEnd_ = true;
}

bool ArchiveList::readNext() {
    while (!atEnd_) {
        if (isam_.isread(handle_, buffer_.bytes(), started_ ? ISNEXT : ISFIRST) != 0) {
            // The end, or a failing read in the middle: the list keeps what it has and says so.
            atEnd_ = true;
            if (isam_.iserrno() != EENDFILE) unreadable_ = true;
            return false;
        }
        started_ = true;
        if (buffer_.load(ArchiveField::Date).size() < ShortestListedDate) continue;
        tests_.push_back({buffer_, isam_.isrecnum(), archiveListLine(buffer_), isam_.isstation()});
        return true;
    }
    return false;
}

bool ArchiveList::loaded(size_t index) {
    while (tests_.size() <= index)
        if (!readNext()) return false;
    return true;
}

const ListedTest* ArchiveList::at(int position) const {
    size_t index = top_ + static_cast<size_t>(position);
    return position >= 0 && position < Positions && index < tests_.size() ? &tests_[index] : nullptr;
}

bool ArchiveList::scrollDown() {
    if (!loaded(top_ + Positions)) return false;
    ++top_;
    return true;
}

bool ArchiveList::scrollUp() {
    if (top_ == 0) return false;
    --top_;
    return true;
}

bool ArchiveList::seek(int handle, const ListedTest& test) {
    return seekRecord(isam_, handle, buffer_, test.record, test.recnum);
}

std::vector<StoredFile> ArchiveList::storedFiles(const ListedTest& test) {
    std::vector<StoredFile> files;
    if (handle_ >= 0 && seek(handle_, test)) isam_.isreadfiles(handle_, files);
    return files;
}

} // namespace qvn
