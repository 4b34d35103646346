/*
 * Checks that the roll number comes from the most recently written header file in the station
 * directory, and is empty when there is none.
 */
#include "sim/roll_on_transport.h"

#include "results/header_file.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qvn::sim {
namespace {

void writeHeader(const std::filesystem::path& path, const std::string& rollNumber) {
    HeaderFile header;
    header.dateItem = "Ja02/80";
    header.rollNumber = rollNumber;
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is looked up.
    std::ofstream(path) << formatHeaderText(header);
}

TEST(RollOnTransport, TheNewestHeaderNamesTheRoll) {
    test::ScopedStationDirectory dir;
    EXPECT_EQ(rollNumberOnTransport(dir.path()), "");
    writeHeader(dir.path() / "frhead.qvn", "1234");
    EXPECT_EQ(rollNumberOnTransport(dir.path()), "1234");
    writeHeader(dir.path() / "thdhd.qvn", "77");
    // Two files written in quick succession can carry the same time, so the first is set back ten
    // seconds behind the second.
    auto older = std::filesystem::last_write_time(dir.path() / "thdhd.qvn") - std::chrono::seconds(10);
    std::filesystem::last_write_time(dir.path() / "frhead.qvn", older);
    EXPECT_EQ(rollsFromStationDirectory(dir.path())(), "77");
}

} // namespace
} // namespace qvn::sim
