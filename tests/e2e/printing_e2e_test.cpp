// `qvn-station init` sets up printing for the machine it runs on.
#include "charts/chart_fixtures.h"
#include "e2e/station_run.h"
#include "support/cups_server_test.h"
#include "support/pdf_tools.h"
#include "support/test_station.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <sys/stat.h>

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

// P into the folder of prints: a landscape page the group can read, the operator told where it
// went on the screen in passing, the event log naming the file.
TEST(Printing, APrintIntoTheFolderIsALandscapePageReadableByAllAndSaysWhereItWent) {
    if (!testing::havePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
    test::ScopedStationDirectory dir;
    test::ScopedNoCups noCups;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    test::writeChartFixtures();
    const auto run = test::runStation(dir.path(), {"--display=headless", "--clock=virtual", "--dump=d",
                                                   "--printer=folder:prints", "--keys=4Px7"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::vector<std::filesystem::path> prints;
    for (const auto& entry : std::filesystem::directory_iterator("prints")) prints.push_back(entry.path());
    ASSERT_EQ(prints.size(), 1u);
    const std::string file = "prints/" + prints[0].filename().string();
    EXPECT_EQ(testing::pdfInfoField(file, "Page size").substr(0, 16), "841.89 x 595.276") << "landscape A4";
    struct stat status{};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);

    std::string notice;
    for (const auto& entry : std::filesystem::directory_iterator("d"))
        if (entry.path().filename().string().starts_with("notice-") && entry.path().extension() == ".texts")
            notice += test::readFile(entry.path());
    EXPECT_NE(notice.find(" Written to " + file + "\n"), std::string::npos) << notice;

    std::istringstream events(test::readFile("events.log"));
    int printEvents = 0;
    for (std::string line; std::getline(events, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event.at("event") != "print") continue;
        ++printEvents;
        EXPECT_EQ(event.at("destination"), file) << line;
        EXPECT_EQ(event.at("result"), "printed") << line;
    }
    EXPECT_EQ(printEvents, 1);
}

} // namespace
} // namespace qvn
