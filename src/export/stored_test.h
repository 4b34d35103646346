#pragma once
// One stored test as readers beside the station see it (export, report, web
// view): the record with the station and time it was stored, the roll's and
// the master's identification in full from the stored header files, the key
// figures and the verdict. The one way of reading a stored test.
#include "export/key_figures.h"
#include "platform/isam/isam_backend.h"
#include "results/header_file.h"
#include "storage/archive_verdict.h"
#include "verdict/verdict.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace qvn {

struct StoredTest {
    int64_t recordNumber = 0; // the ID the export names and `report --record` takes
    std::string station;      // the station that stored it
    std::string storedAt;     // UTC, as the archive keeps it: "2026-12-24T07:15:03.123Z"
    // Every field in full from the stored "frhead.qvn"; a record stored
    // without its files has only the record's cut fields.
    HeaderFile identification;
    bool identificationInFull = false;
    // The master the test was compared with, when it was stored with the test.
    std::optional<HeaderFile> masterIdentification;
    KeyFigures figures;
    TestVerdict verdict; // as stored with the test; NOT JUDGED for a test stored without one
    std::vector<StoredFile> files; // as stored, by number

    // The stored file of that number, or nullptr.
    const std::string* file(int number) const;
};

// The verdict is read by `verdicts`, which may keep it for the next test.
StoredTest readStoredTest(const RecordRow& row, std::vector<StoredFile> files, StoredVerdictReader& verdicts);

// The stored files that the identifications, the verdict and the key figures
// come from: all a reader needs that draws no chart (RecordScan::onlyFiles).
std::vector<int> summaryFiles();

// The verdict's failing rows as the review prompt names them.
std::vector<std::string> failingRowTexts(const TestVerdict& verdict);

// The archive's UTC time text as a time; nullopt when it is not one.
std::optional<std::time_t> storedTime(const std::string& storedAt);

} // namespace qvn
