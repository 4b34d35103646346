#pragma once
// A stored test as a value, read from its record and the files stored with
// it by the same parser as a station directory's working files: what the
// test table is made of at the store and at the catch-up, and what every
// reader beside the station shows.
#include "measurement/roll_test.h"
#include "platform/isam/isam_backend.h"
#include "storage/archive_verdict.h"

#include <string>
#include <string_view>
#include <vector>

namespace qvn {

struct StoredValue {
    // Its identification is always there: a record stored without its files
    // has only the record's cut fields (identificationInFull false).
    RollTest value;
    bool identificationInFull = false;
    // The master the test was compared with was stored with it.
    bool masterStored = false;
};

// The verdict is read by `verdicts`, which may keep it for the next test.
StoredValue storedValueOf(const std::string& image, const std::vector<StoredFile>& files,
                          StoredVerdictReader& verdicts);

// The stored number of a working file a record keeps, the master's included; 0 for none.
int storedNumberOf(std::string_view workingFile);

// The stored files the identifications, the verdict and the key figures come
// from: all a reader needs that draws no chart (RecordScan::onlyFiles).
std::vector<int> summaryFiles();

} // namespace qvn
