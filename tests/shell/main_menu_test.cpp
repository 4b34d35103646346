/*
 * Checks the main menu's keys and the station's tones. The menu loops over keys that mean nothing
 * to it and is left in three ways: key 7 throws ProgramExit, key 8 returns an outcome, and key 6
 * throws a restart request. Effects that leave no state behind are read from the station's trace
 * file, which must be flushed before it is opened.
 */
#include "shell/main_menu.h"

#include "core/show_picture.h"
#include "platform/program_exit.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

namespace qvn {
namespace {

// Reads the trace as one JSON value per line, in the order written. A line that is not valid JSON
// makes parse throw and so fails the test.
std::vector<nlohmann::json> traceOf(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Five keys, the blank among them, are passed over before the 7 counts. The empty key queue shows
// that each was consumed and that the menu did not end early.
TEST(MainMenu, OtherKeysShowTheMenuAgainAndSevenExitsWithZero) {
    test::ScopedStationDirectory dir;
    auto station = test::makeTestStation({.keys = "x<Esc><Enter>0 7"});
    try {
        mainMenu(*station);
        FAIL() << "key 7 must end the program";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code(), 0);
    }
    EXPECT_TRUE(station->keys().empty());
}

// The cursor starts at 10, 10 so that reaching 0, 0 can only come from the menu.
TEST(MainMenu, EightReturnsWithTheCursorAtTheTopLeftInTextMode) {
    test::ScopedStationDirectory dir;
    auto station = test::makeTestStation({.keys = "8"});
    station->console().setCursor(10, 10);
    EXPECT_EQ(mainMenu(*station), Outcome::EndProgram);
    EXPECT_FALSE(station->display().inGraphics());
    int row, col;
    station->console().getCursor(row, col, 0);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
}

// The screen pushed beforehand is the one the menu has to take back, which leaves the stack at 0.
// The screen must then be blank, 25 rows of 80 blanks, and the restart must be the last operation
// traced.
TEST(MainMenu, SixRestoresTheSavedScreenClearsAndRestarts) {
    test::ScopedStationDirectory dir;
    auto station = test::makeTestStation({.keys = "6", .tracePath = "trace.jsonl"});
    station->console().pushScreen();
    EXPECT_THROW(mainMenu(*station), WarmRestartRequested);
    EXPECT_EQ(station->console().screenStack().size(), 0);
    std::string blank;
    for (int r = 0; r < 25; ++r) blank += std::string(80, ' ') + "\n";
    EXPECT_EQ(test::screenText(*station), blank);
    station->trace().flush();
    EXPECT_EQ(traceOf("trace.jsonl").back()["op"], "warmRestart");
}

// An empty picture file makes both the palette and the display step report an error on standard
// output. Neither stops the menu: it still takes the 8 and returns, and the picture name is set
// all the same.
TEST(MainMenu, SetsTheCurrentPictureNameAndShowsKitErrorsWhenThePictureIsMissing) {
    test::ScopedStationDirectory dir;
    test::writeFile(StartPicture, ""); // a station directory that lost its menu picture
    auto station = test::makeTestStation({.keys = "8"});
    testing::internal::CaptureStdout();
    mainMenu(*station);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(station->pictureName(), "Main.pcx");
    EXPECT_NE(out.find("pcxGetFilePalette error: "), std::string::npos);
    EXPECT_NE(out.find("pcxFileDisplay error: "), std::string::npos);
}

// A tone of 10 ms still takes 75 ms on the station's clock: the first trace entry keeps the
// requested 10, the next one holds 75. Frequency 0 plays nothing and only waits, so 75 + 300 gives
// 375 and a single third entry.
TEST(Tones, FloorOfSeventyFiveMsAndSilentZeroFrequency) {
    test::ScopedStationDirectory dir;
    auto station = test::makeTestStation({.tracePath = "trace.jsonl"});
    station->playTone(440, 10);
    EXPECT_EQ(station->nowMs(), 75u);
    station->playTone(0, 300);
    EXPECT_EQ(station->nowMs(), 375u);
    station->trace().flush();
    auto trace = traceOf("trace.jsonl");
    ASSERT_EQ(trace.size(), 3u);
    EXPECT_EQ(trace[0]["op"], "playTone");
    EXPECT_EQ(trace[0]["ms"], 10);
    EXPECT_EQ(trace[1]["ms"], 75);
    EXPECT_EQ(trace[2]["op"], "delayMs");
    EXPECT_EQ(trace[2]["ms"], 300);
}

// The clock must reach exactly 4000 ms. Only the playTone entries are collected, since the trace
// also holds other operations.
TEST(Tones, EndTunePlaysEightNotesInFourSeconds) {
    test::ScopedStationDirectory dir;
    auto station = test::makeTestStation({.tracePath = "trace.jsonl"});
    station->playEndTune();
    EXPECT_EQ(station->nowMs(), 4000u);
    station->trace().flush();
    std::vector<int> pitches;
    for (const auto& line : traceOf("trace.jsonl"))
        if (line["op"] == "playTone") pitches.push_back(line["hz"]);
    EXPECT_EQ(pitches, (std::vector<int>{523, 392, 440, 330, 349, 330, 296, 262}));
}

} // namespace
} // namespace qvn
