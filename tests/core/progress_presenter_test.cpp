/*
 * Drives a progress presenter by hand and checks the two places it writes to: the status text
 * given to the front end and the band of text rows from 19 down. A virtual clock stands in for
 * real time, so waits of over a minute cost nothing. Moving the clock alone shows nothing new; the
 * tests follow each advance with a presenter call such as update before they read the status or
 * the band. Screen, console, clock and presenter all belong to the fixture, so a test starts with
 * fresh ones.
 */
#include "core/progress_presenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qvn {
namespace {

// Keeps every status the presenter shows in the title.
class StatusFrontend final : public Frontend {
public:
    void present(const Display&) override {}
    void idle(KeyBuffer&, std::chrono::nanoseconds) override {}
    void waitForKey(KeyBuffer&, const Display&) override {}
    void showStatus(const std::string& text) override { statuses.push_back(text); }
    std::vector<std::string> statuses;
};

class NoKeys final : public KeyInput {
public:
    uint16_t readKey() override { return 0; }
    bool keyWaiting() override { return false; }
};

// A presenter on its own, on a virtual clock moved on by the test.
class ProgressPresenterTest : public ::testing::Test {
protected:
    // The clock takes the absolute time it has reached, so the step is added to its present time.
    void advanceMs(uint64_t ms) { clock->reached(clock->nowMs() + ms); }
    // Needs at least one status shown before it is called, because back() on an empty vector is
    // undefined.
    const std::string& status() const { return frontend.statuses.back(); }
    // Reads columns 2 to 77 and cuts trailing blanks. In a blank row find_last_not_of returns
    // npos, and adding 1 wraps to 0, which gives an empty string.
    std::string bandRow(int row) const {
        std::string text;
        for (int col = 2; col < 78; ++col) text += static_cast<char>(display.text.character(row, col));
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    // The presenter holds on to what is declared above it, and members are built in this order, so
    // it has to stay last.
    std::unique_ptr<Clock> clock = makeClock("virtual");
    StatusFrontend frontend;
    Display display;
    NoKeys keys;
    Console console{display.text, keys};
    PictureKit kit{display};
    Trace trace;
    ProgressPresenter progress{*clock, frontend, display, console, kit, trace, ""};
};

TEST_F(ProgressPresenterTest, APlainDelayInARunIsAPauseAndCountsTowardsTheTimeLeft) {
    progress.beginRun({2, 10000, 0});
    progress.beginStep(1, "resting");
    EXPECT_EQ(status(), "Step 1 of 2: resting \u2013 about 0:10 left until the end");
    // One second into the delay the run's 0:10 has become 0:09; after all 4000 ms it is 0:06.
    progress.delayBegins(4000);
    advanceMs(1000);
    progress.update();
    EXPECT_EQ(bandRow(19), "Step 1 of 2: resting");
    EXPECT_EQ(bandRow(20), "Pause for the instruments");
    EXPECT_EQ(status(), "Step 1 of 2: resting \u2013 about 0:09 left until the end");
    advanceMs(3000);
    progress.delayOver();
    progress.update();
    EXPECT_EQ(status(), "Step 1 of 2: resting \u2013 about 0:06 left until the end");
}

TEST_F(ProgressPresenterTest, AnActivityCountsDownAndAMeasurementCountsUp) {
    progress.beginActivity("Counting dropouts", 3000);
    EXPECT_EQ(status(), "Counting dropouts \u2013 0:03 left in this wait");
    advanceMs(2000);
    progress.update();
    EXPECT_EQ(status(), "Counting dropouts \u2013 0:01 left in this wait");
    progress.endActivity();
    EXPECT_EQ(status(), "");

    progress.beginMeasurement("Audio test set measuring");
    // Counts up from zero: 65000 ms is 65 seconds, shown as 1:05.
    advanceMs(65000);
    progress.update();
    EXPECT_EQ(status(), "Audio test set measuring \u2013 1:05 since the measurement began");
}

TEST_F(ProgressPresenterTest, TheFinishedRunStaysInTheTitleUntilTheNextRun) {
    progress.beginRun({1, 1000, 0});
    progress.beginStep(1, "the one step");
    progress.showRunFinished({.notice = "Test finished: K12 stored in the archive",
                              .verdictWord = "PASS",
                              .verdictLine = "Verdict: PASS"});
    EXPECT_EQ(bandRow(19), "Test finished: K12 stored in the archive");
    EXPECT_EQ(bandRow(20), "Verdict: PASS");
    // An update after the end must not replace the notice; only the next beginRun empties the
    // title.
    progress.update();
    EXPECT_EQ(status(), "Test finished: K12 stored in the archive");
    progress.beginRun({1, 1000, 0});
    EXPECT_EQ(status(), "");
}

TEST_F(ProgressPresenterTest, ALongFinishedNoticeWrapsInsideTheTextBand) {
    // The notice is 71 characters up to "because", and 30 more after a blank exceed the 76 columns
    // of the band, so it breaks at that blank and pushes the verdict from row 20 to row 21.
    const std::string reason(30, 'x');
    progress.showRunFinished({.notice = "Test finished: K12 not stored: the archive could not be written because " +
                                        reason,
                              .verdictWord = "FAIL",
                              .verdictLine = "Verdict: FAIL (maximum output)"});
    EXPECT_EQ(bandRow(19), "Test finished: K12 not stored: the archive could not be written because");
    EXPECT_EQ(bandRow(20), reason);
    EXPECT_EQ(bandRow(21), "Verdict: FAIL (maximum output)");
}

} // namespace
} // namespace qvn
