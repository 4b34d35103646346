#include "storage/send_spooled_tests.h"

#include "storage/archive_failure_reason.h"
#include "storage/archive_file.h"
#include "storage/archive_spool.h"
#include "storage/archive_transaction.h"
#include "storage/seek_record.h"

#include <filesystem>

namespace qvn {

namespace {

enum class Sent { Done, Refused, Unreachable };

// A send begun before but not known to be committed: the record number the
// database gave it is never given again, so finding it means the commit happened.
Sent alreadyThere(IsamManager& isam, const SpooledTest& test, bool& there) {
    int handle = isam.isopen(ArchiveFileName, ISINPUT + ISMANULOCK);
    if (handle < 0) return isam.iserrno() == IsamUnreachable ? Sent::Unreachable : Sent::Refused;
    ArchiveRecord buffer;
    buffer.fitTo(isam.isreclen());
    ArchiveRecord record = test.copy.record;
    record.fitTo(isam.isreclen());
    // The number and the image: a number a rolled-back local commit gave may have gone to another test.
    there = seekRecord(isam, handle, buffer, record, *test.sentAs) && buffer.bytes() == record.bytes();
    const int error = isam.iserrno();
    isam.isclose(handle);
    return !there && error == IsamUnreachable ? Sent::Unreachable : Sent::Done;
}

Sent send(IsamManager& isam, SpooledTest& test) {
    if (test.sentAs) {
        bool there = false;
        if (Sent s = alreadyThere(isam, test, there); s != Sent::Done) return s;
        if (there) return Sent::Done;
    }
    ArchiveCopy copy = test.copy;
    // Marked before the commit, so that an unanswered commit is found, not repeated.
    const ArchiveAddition added =
        addToArchive(isam, copy, [&test](int64_t recordNumber) { return markSpooledTestSent(test, recordNumber); });
    if (added.stop == ArchiveAddition::Stop::Committed) return Sent::Done;
    return added.error == IsamUnreachable ? Sent::Unreachable : Sent::Refused;
}

} // namespace

SpoolSending sendSpooledTests(IsamManager& isam, const std::string& archive) {
    std::vector<SpooledTest> tests;
    SpoolSending sending;
    for (SpooledTest& test : spooledTests()) {
        if (!test.archiveKnown) test.copy.archive = archive; // kept before tests named theirs: goes to this one
        if (test.copy.archive == archive) tests.push_back(std::move(test));
        else ++sending.otherArchives[test.copy.archive];
    }
    sending.waiting = static_cast<int>(tests.size());
    for (SpooledTest& test : tests) {
        const Sent s = send(isam, test);
        if (s == Sent::Unreachable) {
            sending.unreachable = true;
            break;
        }
        // A test the database refuses stays in the spool for the service engineer.
        if (s == Sent::Refused) continue;
        std::error_code ec;
        std::filesystem::remove(test.path, ec);
        ++sending.sent;
        --sending.waiting;
    }
    if (sending.waiting > 0) sending.failure = lastFailureLine(isam);
    return sending;
}

std::optional<SpoolSending> sendSpooledTestsAtStartUp(IsamManager& isam, const std::string& archive) {
    if (spooledTests().empty()) return std::nullopt;
    if (isam.islogopen(RecoveryLogName) < 0) return std::nullopt;
    const SpoolSending sending = sendSpooledTests(isam, archive);
    isam.islogclose();
    return sending;
}

} // namespace qvn
