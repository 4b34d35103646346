/*
 * Runs the single-test menus as a loop steered by a returned value. selectTestMenu calls
 * selectionMenu, which opens testMenu for keys 1 to 4, and that in turn starts an identification
 * or a result view. Each of them hands back a SingleTestNext, on which selectTestMenu either goes
 * round again or returns an Outcome to its caller. Both menus draw with putEntries and take their
 * key with readChoice, which clears the screen before the choice is followed.
 */
#include "shell/test_selection_menu.h"

#include "chart_screens/single_test_view.h"
#include "platform/keyboard/key_codes.h"
#include "platform/program_exit.h"
#include "shell/single_test_identification.h"
#include "shell/title_box.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace qvn {

namespace {

constexpr int EntryAttribute = 0x0B;
constexpr int HeadingAttribute = 0x0F;
constexpr int MenuColumn = 16;
constexpr int FirstEntryRow = 8;
constexpr int EntryRowStep = 2;

constexpr std::string_view ChooseTestHeading = "          CHOOSE TEST FROM FOLLOWING           ";
constexpr int HeadingRow = 6;

constexpr std::array<std::string_view, 6> SelectionEntries = {
    "          1. Frequency Response Test    ", "          2. Third Harmonic Distortion Test ",
    "          3. Sqectral Noise Test        ", "          4. Dropout Test               ",
    "          8. Return to Main Menu        ", "          0. Help                       ",
};

// The views point at string literals, which last as long as the program, so nothing here owns or
// copies text.
struct TestMenuTexts {
    TestKind kind;
    std::string_view start; // entry 1
    std::string_view view;  // entry 2
};

// In the order of the selection menu's keys 1 to 4.
constexpr std::array<TestMenuTexts, 4> TestMenus = {{
    {TestKind::FrequencyResponse, "          1. Start Frequency Response Test    ",
     "          2. View Current Frequency Response Test Results "},
    {TestKind::ThirdHarmonic, "          1. Start Third Harmonic Distortion Test",
     "          2. View Current Third Harmonic Distortion Test Results "},
    {TestKind::SpectralNoise, "          1. Start Spectral Noise Test",
     "          2. View Current Spectral Noise Test Results"},
    {TestKind::Dropout, "          1. Start DropOut Test", "          2. View Current DropOut Test Results"},
}};

constexpr std::array<std::string_view, 3> TestMenuReturnEntries = {
    "          3. Return To 'Select Test' Menu ",
    "          4. Return To Main Menu  ",
    "          5. Help    ",
};

// Searches by kind, not by position, so it does not depend on the order of the table. The
// reference stays valid because the table is a constant of the whole program; a kind without an
// entry throws.
const TestMenuTexts& textsOf(TestKind kind) {
    for (const auto& menu : TestMenus)
        if (menu.kind == kind)
            return menu;
    throw std::logic_error("no single test for this test kind");
}

// firstIndex counts menu entries, not rows: index 2 starts at row 8 + 2 * 2 = 12. A second call
// can therefore continue a list begun by the first. The parameter is generic because the arrays
// passed in differ in length.
void putEntries(Console& console, const auto& entries, int firstIndex) {
    int row = FirstEntryRow + firstIndex * EntryRowStep;
    for (std::string_view entry : entries) {
        console.putText(entry, EntryAttribute, row, MenuColumn);
        row += EntryRowStep;
    }
}

// Both menus take their key the same way: the screen they were drawn on is
// put back and cleared away before the choice is followed.
char readChoice(Console& console) {
    const char key = static_cast<char>(keyCharacter(console.readKey()));
    console.restoreScreen(1);
    console.clearScreen();
    return key;
}

SingleTestNext selectionMenu(Station& station) {
    Console& console = station.console();
    console.clearScreen();
    console.setCursor(0, 0);
    console.pushScreen();
    drawTitleBox(console, QuorvaneCompanyLine, QuorvaneOwnerNotice);
    console.putText(ChooseTestHeading, HeadingAttribute, HeadingRow, MenuColumn);
    putEntries(console, SelectionEntries, 0);

    const char key = readChoice(console);
    // The key doubles as an index into TestMenus: '3' gives 2, the spectral noise entry.
    // Reordering that table without the displayed entries would open the wrong test.
    if (key >= '1' && key <= '4')
        return testMenu(station, TestMenus[static_cast<size_t>(key - '1')].kind);
    // This key is not among the displayed entries. The exception leaves through selectTestMenu,
    // which does not catch it.
    if (key == '9')
        throw ProgramExit(ExitCode::EndedByOperator);
    return SingleTestNext::MainMenu;
}

} // namespace

Outcome selectTestMenu(Station& station) {
    // Each round draws the selection menu afresh, so going back and forth between menus does not
    // deepen the call stack.
    for (;;) {
        switch (selectionMenu(station)) {
        case SingleTestNext::SelectTestMenu:
            // Leaves the switch alone; the endless loop then shows the menu again.
            break;
        case SingleTestNext::MainMenu:
            return Outcome::ShowMenu;
        case SingleTestNext::EndProgram:
            return Outcome::EndProgram;
        }
    }
}

SingleTestNext testMenu(Station& station, TestKind kind) {
    Console& console = station.console();
    console.clearScreen();
    // This function saves no screen itself, so what is restored here was saved before it was
    // called.
    console.restoreScreen(1);
    console.setCursor(0, 0);
    const TestMenuTexts& texts = textsOf(kind);
    // The two entries of this kind take rows 8 and 10; the shared ones follow from index 2 on rows
    // 12, 14 and 16.
    putEntries(console, std::array{texts.start, texts.view}, 0);
    putEntries(console, TestMenuReturnEntries, 2);

    switch (readChoice(console)) {
    case '1':
        return singleTestIdentification(station, kind);
    case '2':
        return nextAfter(showSingleTestView(station, kind));
    case '3':
        return SingleTestNext::SelectTestMenu;
    default:
        return SingleTestNext::MainMenu;
    }
}

} // namespace qvn
