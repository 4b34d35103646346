/*
 * Packs a verdict into one numbered stored file and reads it back from the first file with that
 * number, or gives notJudged().
 */
#include "archive/archive_verdict.h"

#include "verdict/verdict_record.h"

namespace qvn {

StoredFile verdictFile(const TestVerdict& verdict) { return {VerdictFileNumber, verdictRecordText(verdict)}; }

TestVerdict storedVerdict(const std::vector<StoredFile>& files) {
    for (const StoredFile& file : files)
        if (file.number == VerdictFileNumber) return parseVerdictRecord(file.content);
    return notJudged();
}

} // namespace qvn
