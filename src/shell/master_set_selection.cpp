/*
 * Asks which of two master sets a test is compared with, installs that set and goes on to the roll
 * identification. The screen is drawn first, one key is mapped to an optional MasterSet, and an
 * empty result leads back to the main menu before a file is touched.
 */
#include "shell/master_set_selection.h"

#include "platform/keyboard/key_codes.h"
#include "results/install_master_set.h"
#include "shell/roll_identification_screen.h"
#include "shell/title_box.h"

#include <array>
#include <optional>
#include <string_view>

namespace qvn {

namespace {

constexpr int ChoiceAttribute = 0x0B;
constexpr int ChoiceColumn = 16;

struct ScreenLine {
    int row;
    std::string_view text;
};

// Rows count from the top of the screen and start below the title box, which ends at row 5. Row 14
// is skipped and stays blank.
constexpr std::array<ScreenLine, 7> ChoiceLines = {{
    {8, "    Select from the following one of    "},
    {9, "    the two masters you wish to use     "},
    {10, "    for comparison in this test:        "},
    {11, "                                        "},
    {12, "          1. NewBase Master             "},
    {13, "                                        "},
    {15, "          2. WashBase Master            "},
}};

std::optional<MasterSet> masterSetOfKey(char key) {
    switch (key) {
    case '1':
        return MasterSet::NewBase;
    case '2':
        return MasterSet::WashBase;
    default:
        return std::nullopt;
    }
}

void drawScreen(Console& console) {
    console.clearScreen();
    console.setCursor(0, 0);
    // Saved blank and never popped here, like every screen that starts a test.
    console.pushScreen();
    drawTitleBox(console, QuorvaneCompanyLine, QuorvaneOwnerNotice);
    for (const auto& line : ChoiceLines)
        console.putText(line.text, ChoiceAttribute, line.row, ChoiceColumn);
}

} // namespace

Outcome selectMasterSet(Station& station) {
    drawScreen(station.console());
    const auto set = masterSetOfKey(static_cast<char>(keyCharacter(station.readKey())));
    if (!set)
        return Outcome::ShowMenu;
    // Must come before the identification, since that can start the test sequence directly. The
    // set stays installed if the operator then leaves the identification without starting.
    installMasterSet(*set);
    const Outcome outcome = enterRollIdentification(station);
    station.console().setCursor(0, 0);
    return outcome;
}

} // namespace qvn
