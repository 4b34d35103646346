// `qvn-station init` sets up printing for the machine it runs on.
#include "e2e/station_run.h"
#include "support/cups_server_test.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(Printing, InitWithoutCupsPrintsIntoTheFolder) {
    test::ScopedStationDirectory dir;
    test::ScopedNoCups noCups;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    EXPECT_NE(test::readFile("gxPrint.GXL").find("\ndriver HPDSKCVH.PRD folder:prints\n"), std::string::npos);
}

using PrintingWithCups = test::CupsServerTest;

TEST_F(PrintingWithCups, InitWithACupsDefaultPrintsThere) {
    test::ScopedStationDirectory dir;
    ASSERT_TRUE(server->addPdfQueue("Office", true));
    ASSERT_EQ(test::initStation(dir.path()), 0);
    EXPECT_NE(test::readFile("gxPrint.GXL").find("\ndriver HPDSKCVH.PRD cups\n"), std::string::npos);
}

TEST(Printing, BadPrinterOptionIsExplained) {
    test::ScopedStationDirectory dir;
    auto run = test::runStation(dir.path(), {"--display=headless", "--printer=cups:no/such", "--keys=7"});
    EXPECT_EQ(run.exitCode, 2) << "a bad option";
    EXPECT_NE(run.err.find("not a print destination: cups:no/such"), std::string::npos) << run.err;
}

} // namespace
} // namespace qvn
