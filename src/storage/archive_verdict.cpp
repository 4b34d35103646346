/*
 * Stores the verdict as text under its own file number and finds it again by that number.
 */
#include "storage/archive_verdict.h"

#include "verdict/verdict_record.h"

namespace qvn {

StoredFile verdictFile(const TestVerdict& verdict) { return {VerdictFileNumber, verdictRecordText(verdict)}; }

namespace {

const StoredFile* verdictAmong(const std::vector<StoredFile>& files) {
    for (const StoredFile& file : files)
        if (file.number == VerdictFileNumber) return &file;
    return nullptr;
}

} // namespace

TestVerdict storedVerdict(const std::vector<StoredFile>& files) {
    const StoredFile* file = verdictAmong(files);
    return file ? parseVerdictRecord(file->content) : notJudged();
}

TestVerdict StoredVerdictReader::read(const std::vector<StoredFile>& files) {
    const StoredFile* file = verdictAmong(files);
    if (!file) return notJudged();
    // Without holding_, a first content that is empty would match the still empty text_ and return
    // a verdict that was never parsed. A record with no verdict leaves the kept one in place for
    // the next.
    if (!holding_ || file->content != text_) {
        verdict_ = parseVerdictRecord(file->content);
        text_ = file->content;
        holding_ = true;
    }
    return verdict_;
}

} // namespace qvn
