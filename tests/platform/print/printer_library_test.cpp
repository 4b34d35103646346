/*
 * Feeds library texts to parsePrinterLibrary and checks the type number and driver list it fills
 * in. One test reads a text with uneven spacing, one sends the output of printerLibraryText back
 * through the parser, and a parameterised suite hands over texts that must be refused.
 * Destinations are compared as whole PrintDestination values, the kind together with the queue or
 * folder name.
 */
#include "platform/print/printer_library.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(PrinterLibrary, ReadsTypeAndDriversPastCommentsAndBlankLines) {
    PrinterLibrary library;
    // Both line endings, leading blanks, a leading tab and repeated blanks between fields have to
    // be accepted. In the last line the blank inside "old prints" belongs to the folder name,
    // while the one after it is dropped.
    ASSERT_TRUE(parsePrinterLibrary("# drivers\r\n\n  gxPrint library 1\r\n"
                                    "driver HPDSKCVH.PRD   cups\n"
                                    "# the laser upstairs\n"
                                    "\tdriver LASER.PRD cups:Office\n"
                                    "driver ARCHIVE.PRD folder:old prints \n",
                                    library));
    EXPECT_EQ(library.type, 1);
    ASSERT_EQ(library.drivers.size(), 3u);
    EXPECT_EQ(library.drivers[0].name, "HPDSKCVH.PRD");
    // A bare "cups" without a queue name equals a default-constructed PrintDestination.
    EXPECT_EQ(library.drivers[0].destination, PrintDestination{});
    EXPECT_EQ(library.drivers[1].destination, (PrintDestination{PrintDestination::Kind::CupsQueue, "Office"}));
    EXPECT_EQ(library.drivers[2].destination, (PrintDestination{PrintDestination::Kind::Folder, "old prints"}));
}

TEST(PrinterLibrary, WrittenTextReadsBack) {
    // The second driver keeps the default destination, so the writer has to spell it out: a driver
    // line without a destination is refused, as the noDestination case below shows.
    const std::vector<PrinterDriver> drivers = {{"HPDSKCVH.PRD", {PrintDestination::Kind::Folder, "prints"}},
                                                {"LASER.PRD", {}}};
    PrinterLibrary library;
    ASSERT_TRUE(parsePrinterLibrary(printerLibraryText(1, drivers), library));
    EXPECT_EQ(library.type, 1);
    ASSERT_EQ(library.drivers.size(), 2u);
    EXPECT_EQ(library.drivers[0].name, "HPDSKCVH.PRD");
    EXPECT_EQ(library.drivers[0].destination, drivers[0].destination);
    EXPECT_EQ(library.drivers[1].destination, drivers[1].destination);
}

struct BadLibrary {
    const char* name;
    const char* text;
};

class PrinterLibraryBroken : public ::testing::TestWithParam<BadLibrary> {};

TEST_P(PrinterLibraryBroken, IsRefusedAndLeavesTheHeaderAlone) {
    PrinterLibrary library;
    // 99 occurs in none of the texts. Several of them have a good header line and fail only later,
    // so a parser that stored the type 1 as soon as it read it would be caught here.
    library.type = 99;
    EXPECT_FALSE(parsePrinterLibrary(GetParam().text, library));
    EXPECT_EQ(library.type, 99);
}

INSTANTIATE_TEST_SUITE_P(Texts, PrinterLibraryBroken,
                         ::testing::Values(BadLibrary{"empty", ""}, BadLibrary{"onlyComments", "# nothing\n"},
                                           BadLibrary{"noTypeLine", "driver HPDSKCVH.PRD cups\n"},
                                           BadLibrary{"typeNotANumber", "gxPrint library one\n"},
                                           BadLibrary{"typeTrailing", "gxPrint library 1x\n"},
                                           BadLibrary{"unknownLine", "gxPrint library 1\nprinter X cups\n"},
                                           BadLibrary{"noDestination", "gxPrint library 1\ndriver X\n"},
                                           BadLibrary{"badDestination", "gxPrint library 1\ndriver X lpt1\n"},
                                           BadLibrary{"driverTwice",
                                                      "gxPrint library 1\ndriver X cups\ndriver X folder:p\n"}), test::CaseName{});

} // namespace
} // namespace qvn
