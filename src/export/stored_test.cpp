/*
 * Assembles a StoredTest from a record and its stored files, and turns the archive's time text
 * into a time. The files go into the test first, the value is read from them, and the key figures
 * are drawn from that value, so these steps cannot change places.
 */
#include "export/stored_test.h"

#include "storage/stored_value.h"
#include "verdict/verdict_text.h"

#include <algorithm>
#include <cstring>
#include <iomanip>
#include <sstream>

namespace qvn {

const TestVerdict& StoredTest::verdict() const {
    // One shared object, so the reference stays valid for tests that hold no verdict; otherwise it
    // lives as long as the test.
    static const TestVerdict none = notJudged();
    return value.storedVerdict ? *value.storedVerdict : none;
}

StoredTest readStoredTest(const RecordRow& row, std::vector<StoredFile> files, StoredVerdictReader& verdicts) {
    StoredTest test;
    test.recordNumber = row.recnum;
    test.station = row.station;
    test.storedAt = row.storedAt;
    test.files = std::move(files);
    // Reads test.files, as the parameter was moved from just above.
    StoredValue stored = storedValueOf(row.image, test.files, verdicts);
    test.value = std::move(stored.value);
    test.identificationInFull = stored.identificationInFull;
    test.masterStored = stored.masterStored;
    test.figures = keyFiguresOf(test.value);
    return test;
}

namespace {

// The archive's own form, "2026-12-24T07:15:03.123Z", read without a stream;
// nullopt for any other text.
std::optional<std::time_t> archiveFormTime(const std::string& text) {
    // Reads exactly count digits and fails at the first other character. It does not check the
    // length; the caller has to.
    auto digits = [&](size_t at, size_t count, int& value) {
        value = 0;
        for (size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    std::tm tm{};
    int year = 0, month = 0;
    // The length is tested first because everything after it indexes up to position 18. Text
    // beyond that is not looked at, so milliseconds are dropped: "07:15:03.123Z" counts as
    // 07:15:03.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || !digits(0, 4, year) || !digits(5, 2, month) || !digits(8, 2, tm.tm_mday) ||
        !digits(11, 2, tm.tm_hour) || !digits(14, 2, tm.tm_min) || !digits(17, 2, tm.tm_sec))
        return std::nullopt;
    if (year < 1000 || month < 1 || month > 12 || tm.tm_mday < 1 || tm.tm_hour > 23 || tm.tm_min > 59 ||
        tm.tm_sec > 59)
        return std::nullopt;
    // tm counts years from 1900 and months from 0: 2026-12 becomes 126 and 11.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    // timegm takes the fields as UTC; mktime would apply the local time zone.
    return timegm(&tm);
}

} // namespace

std::optional<std::time_t> storedTime(const std::string& storedAt) {
    // Every test is stored with the archive's own form: the stream reading is for anything else.
    if (const auto time = archiveFormTime(storedAt)) return time;
    std::tm tm{};
    std::istringstream in(storedAt);
    in >> std::get_time(&tm, "%Y-%m-%dT%H:%M:%S");
    if (in.fail()) return std::nullopt;
    return timegm(&tm);
}

} // namespace qvn
