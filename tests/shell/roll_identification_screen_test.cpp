/*
 * Checks the roll identification from the drawn screen to what follows its closing key. On s the
 * header is written to frhead.qvn first and the test sequence is started after it, whose outcome
 * is then passed on to the caller. Other keys return to the menu without creating the file. The
 * bench station stands in for the instruments, and a bus that cannot start brings the sequence to
 * an early end.
 */
#include "shell/roll_identification_screen.h"

#include "instrument/bench_station.h"
#include "platform/video/screen_dump.h"
#include "shell/title_box.h"
#include "support/exit_code_of.h"
#include "support/expected_identification_screen.h"
#include "support/test_station.h"
#include "support/type_keys.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qvn {
namespace {

const std::string TenEnters = "<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>";

// UTC keeps the expected date text independent of the machine's time zone, and the directory gives
// each test a place for its own frhead.qvn.
class RollIdentificationScreen : public testing::Test {
  protected:
    void SetUp() override { setenv("TZ", "UTC", 1); }
    test::ScopedStationDirectory dir;
};

// Runs the screen until the script is used up, leaving the screen on show.
void runUntilTheKeysAreUsedUp(Station& station) {
    // The code KeyScriptExhausted matters: another exit code would mean that the screen was left
    // by a key and not by the end of the script.
    EXPECT_EQ(test::exitCodeOf([&] { enterRollIdentification(station); }), test::KeyScriptExhausted);
}

// One "<Enter>" is 7 characters long, so substr(0, 7 * 7) yields seven of them. With the two typed
// fields before and JONES after, that makes ten fields, and the script runs out at the closing
// key.
TEST_F(RollIdentificationScreen, DrawsTheScreenCellForCell) {
    auto station = test::makeTestStation(
        {.keys = "AB12<Enter>xyz<Enter>" + TenEnters.substr(0, 7 * 7) + "JONES<Enter>"});
    runUntilTheKeysAreUsedUp(*station);
    auto expected = test::expectedIdentificationScreen("                  QVN, INC.", QvnOwnerNotice,
                                                       "             QUALITY CONTROL TEST", 16,
                                                       "Wed Jan 02 02:03:55 1980");
    // Typed fields show their characters and blanks to the editor's width - 1 in white.
    expected.text(10, 43, 0x0F, "AB12    ");
    // The fields stand on consecutive rows from 10 to 19, so the second is on row 11 and the tenth
    // on row 19.
    expected.text(11, 43, 0x0F, "XYZ     ");
    expected.text(19, 43, 0x0F, "JONES         ");
    EXPECT_EQ(test::screenText(*station), expected.utf8());
    EXPECT_EQ(textScreenAttributesAsHex(station->display().text), expected.attributesHex());
}

// The old file of 200 characters is longer than the new header, so a write that did not replace it
// whole would leave some of it behind. The failed start is what turns the outcome into EndProgram,
// and the cursor must end at the top left.
TEST_F(RollIdentificationScreen, SWritesTheHeaderThenStartsTheTestAndPassesOnItsStop) {
    test::BenchStation station(test::BusThatCannotStart);
    test::writeFile("frhead.qvn", std::string(200, 'x'));
    test::typeKeys(*station, "AB12" + TenEnters + "s");
    EXPECT_EQ(enterRollIdentification(*station), Outcome::EndProgram);
    EXPECT_EQ(test::readFile("frhead.qvn"), "Ja02/80\n02:03\nAB12    \n" + std::string(9, '\n'));
    const auto operations = station.operations();
    // front() on an empty container is undefined, so the test stops here if nothing was recorded.
    ASSERT_FALSE(operations.empty());
    EXPECT_EQ(operations.front(), "start failed") << "the test sequence was started";
    int row, col;
    station->console().getCursor(row, col, 0);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
}

TEST_F(RollIdentificationScreen, OtherKeysWriteNothing) {
    for (const char* key : {"b", "x"}) {
        auto station = test::makeTestStation({.keys = TenEnters + key});
        EXPECT_EQ(enterRollIdentification(*station), Outcome::ShowMenu);
        EXPECT_FALSE(std::filesystem::exists("frhead.qvn")) << key;
    }
}

// The directory takes the name of the header file, so creating the file fails and the program ends
// before any outcome is returned.
TEST_F(RollIdentificationScreen, AHeaderThatCannotBeCreatedEndsTheProgramWithCodeOne) {
    std::filesystem::create_directory("frhead.qvn");
    auto station = test::makeTestStation({.keys = TenEnters + "s"});
    EXPECT_EQ(test::exitCodeOf([&] { enterRollIdentification(*station); }), 1);
}

} // namespace
} // namespace qvn
