// The real binary, headless: main-menu key 2, the selection menu, each test
// menu, each single-test identification and its header file.
#include "e2e/station_run.h"
#include "shell/title_box.h"
#include "support/expected_identification_screen.h"
#include "support/expected_menus.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace qvn {
namespace {

// One Enter for each of the ten identification fields, which leaves a field empty unless text is
// typed before its Enter.
const std::string TenEnters = "<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>";

// The number is padded to four digits, so dump(2, "txt") reads d/0002.txt. The path is relative,
// so the test has to be in the station directory.
std::string dump(int number, const char* extension) {
    char name[32];
    std::snprintf(name, sizeof name, "d/%04d.%s", number, extension);
    return test::readFile(name);
}

// Text and attributes are checked separately, so a screen with the right words in the wrong
// colours still fails.
void expectDump(int number, const test::ExpectedScreen& expected) {
    EXPECT_EQ(dump(number, "txt"), expected.utf8()) << "dump " << number;
    EXPECT_EQ(dump(number, "attr"), expected.attributesHex()) << "dump " << number;
}

// One row per single test: its key on the selection menu, the kind its menu is drawn for, and the
// header file that s must write.
struct Measurement {
    const char* key;
    TestKind kind;
    const char* header;
};

const Measurement Measurements[] = {{"1", TestKind::FrequencyResponse, "frhd.qvn"},
                                    {"2", TestKind::ThirdHarmonic, "thdhd.qvn"},
                                    {"3", TestKind::SpectralNoise, "snhd.qvn"},
                                    {"4", TestKind::Dropout, "dphd.qvn"}};

TEST(SingleTestWorkflowRun, MenusAndIdentificationScreensMatchCellForCellAndSWritesTheHeader) {
    for (const auto& m : Measurements) {
        SCOPED_TRACE(m.header);
        // A new directory for each kind, so neither a header nor a dump of the previous kind can
        // satisfy a check.
        test::ScopedStationDirectory dir;
        ASSERT_EQ(test::initStation(dir.path()), 0);
        // The virtual clock, the fixed start and TZ=UTC make the time on the screen and in the
        // header the same on any machine. AB12 goes into the first field, and the first Enter
        // closes it.
        auto run = test::runStation(dir.path(),
                                    {"--display=headless", "--clock=virtual", "--dump=d",
                                     "--start-time=1980-01-02T02:03:55",
                                     "--keys=2" + std::string(m.key) + "1AB12" + TenEnters + "s9"},
                                    {"TZ=UTC"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // 1 main menu, 2 selection menu, 3 test menu, 4..17 the fourteen keys of the fields, 18 the
        // prompts, 19 the selection menu again.
        expectDump(2, test::expectedSelectionMenu());
        expectDump(3, test::expectedTestMenu(m.kind));
        // The expected time is 02:03:58, three seconds of station time after the start at
        // 02:03:55.
        auto identification = test::expectedIdentificationScreen(
            "          QUORVANE CORPORATION", QuorvaneSingleTestNotice,
            "             SELECTED QUALITY CONTROL TEST", 12, "Wed Jan 02 02:03:58 1980");
        // The roll number is padded with blanks to eight characters, on the screen as in the
        // header file.
        identification.text(10, 43, 0x0F, "AB12    ");
        // The keys 2, the kind and 1, then four characters and ten Enters make 17, so the prompts
        // are dump 18.
        expectDump(18, identification);
        expectDump(19, test::expectedSelectionMenu());
        // Date, time and roll number are followed by nine empty lines, one for each field left
        // blank.
        EXPECT_EQ(test::readFile(m.header), "Ja02/80\n02:03\nAB12    \n" + std::string(9, '\n'));
        // That header belongs to the automatic test, so a single test must not create it.
        EXPECT_FALSE(std::filesystem::exists("frhead.qvn"));
    }
}

TEST(SingleTestWorkflowRun, SRunsTheSingleFrequencyResponseOnTheBenchAndItsFilesAppear) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    auto run = test::runStation(dir.path(), {"--display=headless", "--clock=virtual", "--dump=d", "--bus=sim",
                                             "--keys=211" + TenEnters + "s9"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const char* name :
         {"frhd.qvn", "frsgrax.qvn", "grafstst.qvn", "frnd.qvn", "frmain.qvn", "frdat.qvn"})
        EXPECT_TRUE(std::filesystem::exists(name)) << name;
    // Only the data of output operations is gathered, in the order sent; polls, reads and delays
    // are left out.
    std::vector<std::string> sent;
    for (const auto& line : run.traceLines) {
        const auto json = nlohmann::json::parse(line);
        if (json["op"] == "gpibOutput")
            sent.push_back(json["data"]);
    }
    // Has to stop the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "B100100");
    EXPECT_NE(std::find(sent.begin(), sent.end(), "FRCP40HzLLW1O3SB"), sent.end());
    // 1 main menu, 2 selection menu, 3 test menu, 4..13 the fields, 14 the prompts, 15 the selection menu.
    expectDump(15, test::expectedSelectionMenu());
}

// Key 9 means different things on the two menus, and the exit code tells them apart.
TEST(SingleTestWorkflowRun, NineOnTheSelectionMenuEndsWithCodeZeroAndOnATestMenuShowsTheMainMenu) {
    test::ScopedStationDirectory dir;
    auto ends = test::runStation(dir.path(), {"--display=headless", "--clock=virtual", "--keys=29"});
    EXPECT_EQ(ends.exitCode, 0) << ends.err;
    // 2 and 1 lead to the test menu and 9 back to the main menu, where x chooses nothing and the
    // keys run out, which gives code 3. Had 9 ended the program there, the code would be 0.
    auto back = test::runStation(dir.path(), {"--display=headless", "--clock=virtual", "--keys=219x"});
    EXPECT_EQ(back.exitCode, 3) << "the main menu wanted another key: " << back.err;
}

} // namespace
} // namespace qvn
