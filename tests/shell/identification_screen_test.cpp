/*
 * Drives the identification screen with scripted keys and checks the header it returns and the
 * values it leaves on the station's roll. Each visit passes through ten fields and then waits for
 * one closing key: s gives the header, R starts over, 9 ends the program, and other keys abandon
 * the screen with std::nullopt. The roll belongs to the station, so a second run on the same
 * station starts from the values of the first.
 */
#include "shell/identification_screen.h"

#include "support/exit_code_of.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

constexpr IdentificationScreen Screen{"company", "notice", "title", 16};

// One Enter for each of the ten fields, which brings the screen to its closing key without typing
// anything.
const std::string TenEnters = "<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>";

std::optional<std::string> run(Station& station) {
    return runIdentificationScreen(station, Screen);
}

// The header shows local time, so the time zone is fixed to UTC; otherwise the expected date and
// hour would depend on the machine.
class IdentificationScreenTest : public testing::Test {
  protected:
    void SetUp() override { setenv("TZ", "UTC", 1); }
};

// Typed values are padded to the width of their field: "AB12" gets four blanks, "12" gets one.
// Letters typed as xyz are stored as XYZ, while "0.5 mil" keeps its lower case. The eighth field
// is passed with Enter alone and stays empty rather than becoming blanks.
TEST_F(IdentificationScreenTest, TypedFieldsAreStoredPaddedAndTheHeaderFollowsS) {
    auto station = test::makeTestStation(
        {.keys = "AB12<Enter>xyz<Enter>12<Enter>-3<Enter>0.5 mil<Enter>42<Enter>C7<Enter>"
                 "<Enter>R001<Enter>JONES<Enter>s"});
    auto header = run(*station);
    ASSERT_TRUE(header);
    EXPECT_EQ(*header, "Ja02/80\n02:03\nAB12    \nXYZ     \n12 \n-3\n0.5 mil    \n42\nC7 \n\nR001\n"
                       "JONES         \n");
}

// The quote is ignored and typing goes on, so A, quote, B is stored as "AB" and six blanks.
TEST_F(IdentificationScreenTest, ADoubleQuoteCannotBeTyped) {
    auto station = test::makeTestStation({.keys = "A\"B<Enter><Enter><Enter><Enter><Enter><Enter><Enter>"
                                                  "<Enter><Enter><Enter>s"});
    ASSERT_TRUE(run(*station));
    EXPECT_EQ(RollIdentification::text(station->roll().oxideBatch), "AB      ");
}

// The key script covers two runs on one station: the first ends at b, the second passes all fields
// with Enter and ends at S. AB12 and JONES can reach the second header only through the roll.
TEST_F(IdentificationScreenTest, BKeepsTheValuesAndAFieldPassedWithEnterKeepsItsEarlierValue) {
    auto station = test::makeTestStation({.keys = "AB12<Enter><Enter><Enter><Enter><Enter><Enter><Enter>"
                                                  "<Enter><Enter>JONES<Enter>b" +
                                                  TenEnters + "S"});
    EXPECT_FALSE(run(*station)) << "b abandons the screen";
    EXPECT_EQ(RollIdentification::text(station->roll().oxideBatch), "AB12    ");
    auto header = run(*station);
    ASSERT_TRUE(header);
    EXPECT_EQ(*header, "Ja02/80\n02:03\nAB12    \n\n\n\n\n\n\n\n\nJONES         \n");
}

// After R the ten fields are empty again, so the second visit adds ten bare line ends. The screen
// stack holds 2 because the first visit's saved screen is not removed before the second.
TEST_F(IdentificationScreenTest, RClearsEveryFieldAndVisitsAgain) {
    auto station = test::makeTestStation({.keys = "AB12<Enter>XYZ<Enter><Enter><Enter><Enter><Enter><Enter>"
                                                  "<Enter><Enter>JONES<Enter>R" +
                                                  TenEnters + "s"});
    auto header = run(*station);
    ASSERT_TRUE(header);
    EXPECT_EQ(*header, "Ja02/80\n02:03\n" + std::string(10, '\n'));
    EXPECT_EQ(station->console().screenStack().size(), 2) << "every visit saves one more screen";
}

TEST_F(IdentificationScreenTest, NineEndsTheProgramWithCodeZero) {
    auto station = test::makeTestStation({.keys = TenEnters + "9"});
    EXPECT_EQ(test::exitCodeOf([&] { run(*station); }), 0);
}

// Only building the header uses up the date text, so it is still there after an abandoned visit.
// The capital B behaves like b here.
TEST_F(IdentificationScreenTest, AnyOtherKeyAbandonsAndKeepsTheDateText) {
    for (const char* key : {"x", "B", "<Enter>", "<Esc>", "0"}) {
        auto station = test::makeTestStation({.keys = TenEnters + key});
        EXPECT_FALSE(run(*station)) << key;
        EXPECT_EQ(RollIdentification::text(station->roll().dateText), "Wed Jan 02 02:03:55 1980") << key;
    }
}

// EST5 lies five hours behind UTC, so 02:03 on January 2 becomes 21:03 on January 1. The
// environment belongs to the whole process, which is why UTC is put back before the checks.
TEST_F(IdentificationScreenTest, TheDateTextIsTheLocalTimeOfTheTimeZoneFromTheEnvironment) {
    setenv("TZ", "EST5", 1);
    auto station = test::makeTestStation({.keys = TenEnters + "s"});
    auto header = run(*station);
    setenv("TZ", "UTC", 1);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->substr(0, 14), "Ja01/80\n21:03\n");
}

} // namespace
} // namespace qvn
