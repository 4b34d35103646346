/*
 * Installs the printer library into a scratch station folder and parses it back to see where the
 * driver prints. The outcome depends on the print system found at install time, so each test that
 * creates a library first sets up a station without CUPS or a CUPS test server with a queue.
 */
#include "install/install_printer_library.h"

#include "platform/print/printer_library.h"
#include "support/cups_server_test.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

PrinterLibrary installedLibrary() {
    PrinterLibrary library;
    // The name is relative, so the station folder has to be the current directory when this runs.
    // A parse failure is recorded, and the caller still gets the library object.
    EXPECT_TRUE(parsePrinterLibrary(test::readFile("gxPrint.GXL"), library));
    return library;
}

TEST(InstallPrinterLibrary, WithoutCupsTheDriverPrintsIntoTheFolder) {
    test::ScopedStationDirectory dir;
    test::ScopedNoCups noCups;
    EXPECT_EQ(installPrinterLibrary(dir.path()), std::vector<std::string>{"gxPrint.GXL"});
    const PrinterLibrary library = installedLibrary();
    EXPECT_EQ(library.type, 1);
    ASSERT_EQ(library.drivers.size(), 1u);
    EXPECT_EQ(library.drivers[0].name, "HPDSKCVH.PRD");
    EXPECT_EQ(library.drivers[0].destination, (PrintDestination{PrintDestination::Kind::Folder, "prints"}));
}

using InstallPrinterLibraryWithCups = test::CupsServerTest;

TEST_F(InstallPrinterLibraryWithCups, DefaultDestinationIsWhereTheDriverPrints) {
    test::ScopedStationDirectory dir;
    ASSERT_TRUE(server->addPdfQueue("Office", true));
    installPrinterLibrary(dir.path());
    ASSERT_EQ(installedLibrary().drivers.size(), 1u);
    // A default-constructed destination stands for the default printer, unlike the Folder
    // destination expected when there is no CUPS.
    EXPECT_EQ(installedLibrary().drivers[0].destination, PrintDestination{});
}

TEST(InstallPrinterLibrary, NeverOverwritesAnExistingLibrary) {
    test::ScopedStationDirectory dir;
    test::writeFile("gxPrint.GXL", "gxPrint library 1\ndriver HPDSKCVH.PRD cups:Mine\n");
    EXPECT_TRUE(installPrinterLibrary(dir.path()).empty());
    EXPECT_EQ(test::readFile("gxPrint.GXL"), "gxPrint library 1\ndriver HPDSKCVH.PRD cups:Mine\n");
}

TEST(InstallPrinterLibrary, FailsLoudlyWhenTheFolderIsMissing) {
    test::ScopedNoCups noCups;
    EXPECT_THROW(installPrinterLibrary("/nonexistent-qvn-folder"), std::runtime_error);
}

} // namespace
} // namespace qvn
