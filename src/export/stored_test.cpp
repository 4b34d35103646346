#include "export/stored_test.h"

#include "measurement/roll_test_reading.h"
#include "storage/archive_bench.h"
#include "storage/archive_record.h"
#include "storage/archive_verdict.h"
#include "storage/archived_files.h"
#include "verdict/verdict_text.h"

#include <algorithm>
#include <cstring>
#include <iomanip>
#include <sstream>

namespace qvn {

namespace {

// A record without its files: the record's fields, cut to their widths, are all there is.
HeaderFile identificationOfRecord(const std::string& image) {
    ArchiveRecord record;
    record.fitTo(static_cast<int>(image.size()));
    std::copy(image.begin(), image.end(), record.bytes().begin());
    HeaderFile h;
    std::string* lines[] = {&h.dateItem,  &h.timeItem,  &h.oxideBatch, &h.productType, &h.bias,       &h.recordLevel,
                            &h.thickness, &h.viscosity, &h.coater,     &h.rollSize,    &h.rollNumber, &h.operatorName};
    for (int k = 0; k < ArchiveFieldCount; ++k) *lines[k] = record.load(static_cast<ArchiveField>(k));
    return h;
}

// The stored number of each working file a record keeps, the master's included.
int storedNumberOf(std::string_view workingFile) {
    for (const auto* list : {&ArchivedFiles, &ArchivedMasterFiles})
        for (const ArchivedFile& file : *list)
            if (workingFile == file.workingFile) return file.number;
    return 0;
}

const std::string* fileNumbered(const std::vector<StoredFile>& files, int number) {
    for (const StoredFile& f : files)
        if (f.number == number) return &f.content;
    return nullptr;
}

} // namespace

const TestVerdict& StoredTest::verdict() const {
    static const TestVerdict none = notJudged();
    return value.storedVerdict ? *value.storedVerdict : none;
}

StoredTest readStoredTest(const RecordRow& row, std::vector<StoredFile> files, StoredVerdictReader& verdicts) {
    StoredTest test;
    test.recordNumber = row.recnum;
    test.station = row.station;
    test.storedAt = row.storedAt;
    test.files = std::move(files);
    const FileContents stored = [&test](std::string_view name) -> std::optional<std::string_view> {
        const std::string* content = fileNumbered(test.files, storedNumberOf(name));
        return content ? std::optional<std::string_view>(*content) : std::nullopt;
    };
    test.value.test = readRollResults(AutomaticTestFiles.test, stored);
    test.identificationInFull = test.value.test.identification.has_value();
    if (!test.identificationInFull) test.value.test.identification = identificationOf(identificationOfRecord(row.image));
    for (const ArchivedFile& file : ArchivedMasterFiles) test.masterStored = test.masterStored || fileNumbered(test.files, file.number);
    if (test.masterStored) test.value.master = readRollResults(AutomaticTestFiles.master, stored);
    test.value.storedVerdict = verdicts.read(test.files);
    test.value.bench = storedBench(test.files);
    test.figures = keyFiguresOf(test.value);
    return test;
}

std::vector<int> summaryFiles() {
    std::vector<int> numbers{storedNumberOf(AutomaticTestFiles.test.header),
                             storedNumberOf(AutomaticTestFiles.master.header), VerdictFileNumber,
                             BenchFileNumber};
    for (const std::string& name : keyFigureFiles()) numbers.push_back(storedNumberOf(name));
    return numbers;
}

std::vector<std::string> failingRowTexts(const TestVerdict& verdict) {
    std::vector<std::string> rows;
    for (const MeasurementVerdict& measurement : verdict.measurements)
        for (const FailingRow& row : measurement.failingRows) rows.push_back(failingRowText(row));
    return rows;
}

namespace {

// The archive's own form, "2026-12-24T07:15:03.123Z", read without a stream;
// nullopt for any other text.
std::optional<std::time_t> archiveFormTime(const std::string& text) {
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
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || !digits(0, 4, year) || !digits(5, 2, month) || !digits(8, 2, tm.tm_mday) ||
        !digits(11, 2, tm.tm_hour) || !digits(14, 2, tm.tm_min) || !digits(17, 2, tm.tm_sec))
        return std::nullopt;
    if (year < 1000 || month < 1 || month > 12 || tm.tm_mday < 1 || tm.tm_hour > 23 || tm.tm_min > 59 ||
        tm.tm_sec > 59)
        return std::nullopt;
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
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
