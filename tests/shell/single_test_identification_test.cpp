/*
 * Checks the identification screen shown before one selected measurement. It works like the roll
 * identification screen and shares the station's roll with it, but on s it writes the header file
 * of the chosen kind and then starts that measurement alone. The result tells the caller where to
 * go next: the selection menu after a complete run, the main menu after leaving the screen, or the
 * end of the program when the run stops. Key 9 and a header that cannot be created end the program
 * directly.
 */
#include "shell/single_test_identification.h"

#include "instrument/bench_station.h"
#include "platform/video/screen_dump.h"
#include "shell/roll_identification_screen.h"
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

// Pairs each measurement with its own header file. The tests loop over this table both to choose a
// kind and to check that the files of the other kinds stay as they were.
const std::pair<TestKind, const char*> HeaderFiles[] = {{TestKind::FrequencyResponse, "frhd.qvn"},
                                                        {TestKind::ThirdHarmonic, "thdhd.qvn"},
                                                        {TestKind::SpectralNoise, "snhd.qvn"},
                                                        {TestKind::Dropout, "dphd.qvn"}};

// The time zone is set before each test because the header's date and time are local time. The
// directory lasts for the whole test, so files from one round of a loop are still there in the
// next.
class SingleTestIdentification : public testing::Test {
  protected:
    void SetUp() override { setenv("TZ", "UTC", 1); }
    test::ScopedStationDirectory dir;
};

// The ten Enters leave every field empty, so the expected screen needs no field text. The script
// then runs out at the closing key with the screen still on show. The screen must look the same
// for each of the four kinds.
TEST_F(SingleTestIdentification, DrawsTheSingleTestScreenCellForCell) {
    for (const auto& entry : HeaderFiles) {
        const auto kind = entry.first; // plain names: lambdas below capture them
        const auto header = entry.second;
        SCOPED_TRACE(header);
        auto station = test::makeTestStation({.keys = TenEnters});
        EXPECT_EQ(test::exitCodeOf([&] { singleTestIdentification(*station, kind); }),
                  test::KeyScriptExhausted);
        auto expected = test::expectedIdentificationScreen(
            "          QUORVANE CORPORATION", QuorvaneSingleTestNotice,
            "             SELECTED QUALITY CONTROL TEST", 12, "Wed Jan 02 02:03:55 1980");
        EXPECT_EQ(test::screenText(*station), expected.utf8());
        EXPECT_EQ(textScreenAttributesAsHex(station->display().text), expected.attributesHex());
    }
}

// An R typed inside a field is plain text, so "R42" ends up in the first field; only as the
// closing key does R start over. The run stops because its bus cannot start, but the header has
// been written by then.
TEST_F(SingleTestIdentification, SWritesOnlyTheMeasurementsHeaderFileAndPassesOnTheStopOfItsRun) {
    for (const auto& entry : HeaderFiles) {
        const auto kind = entry.first; // plain names: lambdas below capture them
        const auto header = entry.second;
        SCOPED_TRACE(header);
        test::BenchStation station(test::BusThatCannotStart);
        // All four files are reset in each round, since the round before has replaced one of them
        // with a header.
        for (const auto& [other, name] : HeaderFiles)
            test::writeFile(name, "earlier\n");
        test::writeFile("frhead.qvn", "earlier\n");
        test::typeKeys(*station, "R42" + TenEnters + "s");
        EXPECT_EQ(singleTestIdentification(*station, kind), SingleTestNext::EndProgram);
        // Only the file of the current kind may hold the new header. It has the date, the time,
        // the padded "R42" and nine empty fields; the other files must still read "earlier".
        for (const auto& [other, name] : HeaderFiles)
            EXPECT_EQ(test::readFile(name),
                      other == kind ? "Ja02/80\n02:03\nR42     \n" + std::string(9, '\n') : "earlier\n")
                << name;
        // frhead.qvn belongs to the full test sequence, so a single test has to leave it alone.
        EXPECT_EQ(test::readFile("frhead.qvn"), "earlier\n");
        EXPECT_EQ(station.operations().front(), "start failed") << "the single-test run was started";
    }
}

// Here the instruments answer with fixed replies, so the run gets to its end and the caller is
// sent to the selection menu. The two files checked afterwards show that the measurement left its
// results in the directory.
TEST_F(SingleTestIdentification, ACompleteRunLeadsBackToTheSelectionMenu) {
    test::BenchStation station(test::fixedRepliesScenario());
    test::typeKeys(*station, TenEnters + "s");
    EXPECT_EQ(singleTestIdentification(*station, TestKind::FrequencyResponse),
              SingleTestNext::SelectTestMenu);
    EXPECT_TRUE(std::filesystem::exists("frsgrax.qvn"));
    EXPECT_TRUE(std::filesystem::exists("frmain.qvn"));
}

// One key script feeds two screens in turn. substr(0, 9 * 7) gives nine Enters, which puts SMITH
// into the tenth field, and b leaves the first screen. The second screen is passed with Enter
// alone, so SMITH in its header can only come from the shared roll.
TEST_F(SingleTestIdentification, ValuesLeftOnTheRollIdentificationAreStoredWhenPassedWithEnter) {
    test::BenchStation station(test::BusThatCannotStart);
    test::typeKeys(*station, TenEnters.substr(0, 9 * 7) + "SMITH<Enter>b" + TenEnters + "s");
    EXPECT_EQ(enterRollIdentification(*station), Outcome::ShowMenu);
    EXPECT_EQ(singleTestIdentification(*station, TestKind::SpectralNoise), SingleTestNext::EndProgram);
    EXPECT_EQ(test::readFile("snhd.qvn"), "Ja02/80\n02:03\n" + std::string(9, '\n') + "SMITH         \n");
}

// The "R42" of the first pass must be gone after the r, which leaves ten empty field lines. Both
// passes need their own ten Enters before the closing key.
TEST_F(SingleTestIdentification, RStartsOverWithEmptyFields) {
    test::BenchStation station(test::BusThatCannotStart);
    test::typeKeys(*station, "R42" + TenEnters + "r" + TenEnters + "s");
    EXPECT_EQ(singleTestIdentification(*station, TestKind::FrequencyResponse), SingleTestNext::EndProgram);
    EXPECT_EQ(test::readFile("frhd.qvn"), "Ja02/80\n02:03\n" + std::string(10, '\n'));
}

// The four keys share one directory, so the single check after the loop covers all of them. The 9
// is tried on a new station because it ends the program instead of returning a value.
TEST_F(SingleTestIdentification, OtherKeysLeadToTheMainMenuAndNineEndsTheProgram) {
    for (const char* key : {"b", "B", "x", "<Esc>"}) {
        auto station = test::makeTestStation({.keys = TenEnters + key});
        EXPECT_EQ(singleTestIdentification(*station, TestKind::Dropout), SingleTestNext::MainMenu) << key;
    }
    EXPECT_FALSE(std::filesystem::exists("dphd.qvn"));
    auto station = test::makeTestStation({.keys = TenEnters + "9"});
    EXPECT_EQ(test::exitCodeOf([&] { singleTestIdentification(*station, TestKind::Dropout); }), 0);
}

// A directory in place of the kind's own header file makes the write fail, and the program ends
// with code 1 instead of returning a next step.
TEST_F(SingleTestIdentification, AHeaderThatCannotBeCreatedEndsTheProgramWithCodeOne) {
    std::filesystem::create_directory("thdhd.qvn");
    auto station = test::makeTestStation({.keys = TenEnters + "s"});
    EXPECT_EQ(test::exitCodeOf([&] { singleTestIdentification(*station, TestKind::ThirdHarmonic); }), 1);
}

} // namespace
} // namespace qvn
