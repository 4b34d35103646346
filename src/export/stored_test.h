#pragma once
// One stored test as readers beside the station see it (export, report, web
// view): the record with the station and time it was stored, the test as a
// value read from the record's stored files (the roll's and the master's
// identification in full, every measurement's rows and curves, the verdict
// stored with it), and its key figures. The one way of reading a stored test.
#include "measurement/key_figures.h"
#include "measurement/roll_test.h"
#include "measurement/verdict.h"
#include "platform/isam/isam_backend.h"
#include "storage/archive_verdict.h"
#include "storage/stored_value.h"
#include "verdict/verdict_text.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace qvn {

struct StoredTest {
    int64_t recordNumber = 0; // the ID the export names and `report --record` takes
    std::string station;      // the station that stored it, as the record holds it
    std::string storedAt;     // UTC, as the archive keeps it: "2026-12-24T07:15:03.123Z"
    // The test as stored. Its identification is always there: a record stored
    // without its files has only the record's cut fields (identificationInFull false).
    RollTest value;
    bool identificationInFull = false;
    // The master the test was compared with was stored with it; without it
    // the value's master is empty and the charts take the station's working masters.
    bool masterStored = false;
    KeyFigures figures;
    std::vector<StoredFile> files; // as stored, by number

    // As stored with the test (value.storedVerdict); NOT JUDGED for a test stored without one.
    const TestVerdict& verdict() const;
    const Identification& identification() const { return *value.test.identification; }
    const Identification* masterIdentification() const {
        return masterStored && value.master.identification ? &*value.master.identification : nullptr;
    }
};

// The verdict is read by `verdicts`, which may keep it for the next test.
StoredTest readStoredTest(const RecordRow& row, std::vector<StoredFile> files, StoredVerdictReader& verdicts);

// The archive's UTC time text as a time; nullopt when it is not one.
std::optional<std::time_t> storedTime(const std::string& storedAt);

} // namespace qvn
