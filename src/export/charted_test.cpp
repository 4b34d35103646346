/*
 * Copies the stored value and fills in the station's working master only when none was stored.
 */
#include "export/charted_test.h"

#include "measurement/working_test_reader.h"

namespace qvn {

RollTest chartedTest(const StoredTest& test, const std::filesystem::path& stationDir) {
    RollTest charted = test.value;
    if (!test.masterStored) charted.master = readWorkingMaster(stationDir);
    return charted;
}

} // namespace qvn
