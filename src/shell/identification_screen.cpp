/*
 * Lets the operator identify a roll and turns the entries into header text. Each pass of the loop
 * in runIdentificationScreen calls visit, which draws the screen, stamps the current time into the
 * station's roll, runs the field editors once from top to bottom and reads one key. The entries
 * live in the station's roll and not here, so starting over has to clear them. The text is
 * returned to the caller; no header file is written here.
 */
#include "shell/identification_screen.h"

#include "platform/keyboard/key_codes.h"
#include "platform/program_exit.h"
#include "shell/header_text.h"
#include "shell/title_box.h"

#include <array>
#include <span>
#include <time.h>

namespace qvn {

namespace {

constexpr int LabelColumn = 3;
// The date label is 39 characters long and the field labels are padded to end with it, so from
// column 3 they reach column 41 and leave one blank before the values.
constexpr int ValueColumn = 43;
constexpr int LabelAttribute = 0x0B;
constexpr int ValueAttribute = 0x0F;
constexpr int PromptAttribute = 0x0F;
constexpr int DateRow = 9;
constexpr int TitleRow = 7;

constexpr std::string_view DateLabel = "Day/Month/Date/Hour/Minute/Second/Year:";

struct FieldEditor {
    std::string_view label;
    std::span<char> buffer; // as wide as the editor
    int flags;
};

// The ten fields in the order they are typed, from row 10 down.
std::array<FieldEditor, 10> fieldEditors(RollIdentification& roll) {
    // The spans refer to the roll's own arrays, so the roll must outlive the editors, and the size
    // of an array is also the width of its field on screen. Adding a field moves the last row down
    // towards the prompts.
    return {{
        {"                          Oxide Batch#:", roll.oxideBatch, 0},
        {"                          Product Type:", roll.productType, EditUpperCase},
        {"                                  Bias:", roll.bias, 0},
        {"                          Record Level:", roll.recordLevel, 0},
        {"                             Thickness:", roll.thickness, 0},
        {"                             Viscosity:", roll.viscosity, 0},
        {"                      Coater(Machine#):", roll.coater, 0},
        {"                          Size of Roll:", roll.rollSize, 0},
        {"                                 Roll#:", roll.rollNumber, 0},
        {"                              Operator:", roll.operatorName, 0},
    }};
}

constexpr std::array<std::string_view, 3> Prompts = {
    "Press <s> key if screen entries are correct, to start tests.",
    "Press <r> key if screen entries are not correct, to start over.",
    "Press <b> to abandon this test and go back to main menu.",
};
// The date is on row 9 and the ten fields fill rows 10 to 19, which leaves row 20 blank above the
// prompts.
constexpr int FirstPromptRow = 21;

enum class Choice { Start, StartOver, Abandon };

Choice visit(Station& station, const IdentificationScreen& screen) {
    Console& console = station.console();
    // The time zone comes from the environment, as the operator has set it.
    tzset();
    console.clearScreen();
    const std::time_t now = station.wallTime();
    std::tm local{};
    localtime_r(&now, &local);
    console.pushScreen();

    drawTitleBox(console, screen.companyLine, screen.ownerNotice);
    console.putText(screen.title, ValueAttribute, TitleRow, screen.titleColumn);

    RollIdentification& roll = station.roll();
    auto editors = fieldEditors(roll);
    console.putText(DateLabel, LabelAttribute, DateRow, LabelColumn);
    for (size_t i = 0; i < editors.size(); ++i)
        console.putText(editors[i].label, LabelAttribute, DateRow + 1 + static_cast<int>(i), LabelColumn);

    const std::string date = dateTimeText(local);
    // Clearing first matters because std::string::copy writes no terminator. Copying at most
    // size() - 1 characters leaves the last one at zero even when the date is cut short.
    // buildHeaderText later takes its date and time items from this text.
    roll.dateText.fill('\0');
    date.copy(roll.dateText.data(), roll.dateText.size() - 1);
    console.putText(RollIdentification::text(roll.dateText), ValueAttribute, DateRow, ValueColumn);

    // Every way out of a field moves on to the next; there is no way back.
    for (size_t i = 0; i < editors.size(); ++i)
        console.editField(editors[i].buffer, ValueAttribute, DateRow + 1 + static_cast<int>(i), ValueColumn,
                          static_cast<int>(editors[i].buffer.size()), editors[i].flags);

    for (size_t i = 0; i < Prompts.size(); ++i)
        console.putText(Prompts[i], PromptAttribute, FirstPromptRow + static_cast<int>(i), LabelColumn);

    // One key decides, and it is not asked for again: a mistyped key falls to the default and
    // abandons the test.
    switch (keyCharacter(station.readKey())) {
    case 's':
    case 'S':
        return Choice::Start;
    case 'r':
    case 'R':
        return Choice::StartOver;
    // Not offered in the prompts; it leaves by exception, so runIdentificationScreen does not
    // return.
    case '9':
        throw ProgramExit(ExitCode::EndedByOperator);
    default:
        return Choice::Abandon; // 'b', 'B' and any other key
    }
}

} // namespace

std::optional<std::string> runIdentificationScreen(Station& station, const IdentificationScreen& screen) {
    for (;;) {
        switch (visit(station, screen)) {
        case Choice::Start:
            // buildHeaderText empties dateText once it has used it, so the header text can be
            // built only once for each visit.
            return buildHeaderText(station.roll());
        case Choice::StartOver:
            // The next pass stamps the time anew, so the header carries the time of the last visit
            // and not of the first.
            station.roll().clear();
            break;
        case Choice::Abandon:
            // The roll is not cleared on this way out; what was typed is still in the station.
            return std::nullopt;
        }
    }
}

} // namespace qvn
