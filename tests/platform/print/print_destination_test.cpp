/*
 * Checks the two readers of a printer destination side by side on the same texts: one for a line
 * of the printer library, one for the --printer option. A last test writes destinations out as
 * text and reads them back.
 */
#include "platform/print/print_destination.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

using Kind = PrintDestination::Kind;

// One text with what each reader must make of it; nullopt means that the reader refuses it.
struct DestinationCase {
    const char* text;
    std::optional<PrintDestination> library; // read as a library line
    std::optional<PrintDestination> option;  // read as --printer
};

class PrintDestinationText : public ::testing::TestWithParam<DestinationCase> {};

TEST_P(PrintDestinationText, ReadsAsDocumented) {
    EXPECT_EQ(parsePrintDestination(GetParam().text), GetParam().library);
    EXPECT_EQ(parsePrinterOption(GetParam().text), GetParam().option);
}

// A default-constructed destination is what plain "cups" reads as.
const PrintDestination Default{};
const PrintDestination Office{Kind::CupsQueue, "Office_Laser"};
const PrintDestination Prints{Kind::Folder, "prints"};
const PrintDestination Spaced{Kind::Folder, "/srv/qc prints"};

// The readers differ in one case: a bare queue name counts only as an option. Queue names may hold
// no slash or space, while folder paths may hold both. A prefix with nothing after it is refused.
// Cases are named through numberedCaseName because googletest does not accept names that are empty
// or contain colons or slashes.
INSTANTIATE_TEST_SUITE_P(Texts, PrintDestinationText,
                         ::testing::Values(DestinationCase{"cups", Default, Default},
                                           DestinationCase{"cups:Office_Laser", Office, Office},
                                           DestinationCase{"Office_Laser", std::nullopt, Office},
                                           DestinationCase{"folder:prints", Prints, Prints},
                                           DestinationCase{"folder:/srv/qc prints", Spaced, Spaced},
                                           DestinationCase{"cups:", std::nullopt, std::nullopt},
                                           DestinationCase{"cups:a/b", std::nullopt, std::nullopt},
                                           DestinationCase{"cups:two words", std::nullopt, std::nullopt},
                                           DestinationCase{"folder:", std::nullopt, std::nullopt},
                                           DestinationCase{"lpt1:", std::nullopt, std::nullopt},
                                           DestinationCase{"", std::nullopt, std::nullopt}), [](const auto& info) { return test::numberedCaseName(info.index, info.param.text); });

TEST(PrintDestination, TextReadsBackAsTheSameDestination) {
    // Spaced is included to show that a path with a space survives being written and read again.
    for (const PrintDestination& d : {Default, Office, Prints, Spaced})
        EXPECT_EQ(parsePrintDestination(printDestinationText(d)), d) << printDestinationText(d);
}

} // namespace
} // namespace qvn
