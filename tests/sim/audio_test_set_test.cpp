/*
 * Tests the simulated audio test set without a bus in between. Commands go in through receive
 * together with a time in milliseconds and answers come out through takeReply, so a test moves
 * time on just by passing a larger number. A read-out yields a result only when its own
 * measurement has run its time or has been stopped.
 */
#include "sim/audio_test_set.h"

#include <gtest/gtest.h>

namespace qvn::sim {
namespace {

// Every text the station's runs send to the test set, with what follows it.
struct Command {
    const char* text;
    bool startsMeasurement;
    bool repliesAtOnce;
};

constexpr Command kStationCommands[] = {
    {"LTACSNSB", false, false},           {"AT10dB", false, false},         {"BL", false, true},
    {"AT2.8dB", false, false},            {"AT5.e-002dB", false, false},    {"AT16.dB", false, false},
    {"RS", false, false},                 {"FRCP40HzLLW1O3SB", true, false}, {"D3O4CP-10dBLLSB", true, false},
    {"MLCP0dBLLCP1.0kHzSB", true, false}, {"NSLTF3W3CP20HZLLSB", true, false}, {"FLCP0.5HzLLF3W3SB", true, false},
    {"DOW3SB", true, false},              {"ST", false, false},
};

TEST(AudioTestSet, KnowsEveryCommandOfTheStation) {
    Scenario scenario;
    for (const Command& command : kStationCommands) {
        // A new set for each command keeps a running measurement or a waiting reply from leaking
        // into the next check.
        AudioTestSet set(scenario);
        set.receive(command.text, 0);
        EXPECT_EQ(set.measuring(), command.startsMeasurement) << command.text;
        EXPECT_EQ(set.takeReply().has_value(), command.repliesAtOnce) << command.text;
        EXPECT_EQ(set.unknownCount(), 0u) << command.text;
    }
    AudioTestSet set(scenario);
    set.receive("XYZ", 0);
    EXPECT_EQ(set.unknownCount(), 1u);
}

TEST(AudioTestSet, ReadOutGivesAResultOnlyAfterItsMeasurement) {
    Scenario scenario;
    // A known duration puts the edge exactly between 999, still measuring, and 1000, done.
    scenario.measurementMs["D3O4CP-10dBLLSB"] = 1000;
    AudioTestSet set(scenario);
    set.receive("TLCP+20dB", 0);
    // An empty string is not the same as nullopt: the read-out was understood but has nothing to
    // give, while nullopt means that no reply is waiting.
    EXPECT_EQ(set.takeReply(), std::string()); // nothing measured yet
    set.receive("D3O4CP-10dBLLSB", 0);
    set.receive("TLCP+20dB", 999);
    EXPECT_EQ(set.takeReply(), std::string());
    EXPECT_FALSE(set.requestsService(999));
    EXPECT_TRUE(set.requestsService(1000));
    EXPECT_EQ(set.serialPoll(1000), AudioTestSet::kMeasurementDone);
    set.receive("TLCP+20dB", 1000);
    auto reply = set.takeReply();
    ASSERT_TRUE(reply);
    // One line end for each of the 31 third harmonic values.
    EXPECT_EQ(std::count(reply->begin(), reply->end(), '\n'), 31);
    EXPECT_EQ(set.takeReply(), std::nullopt); // read once
    set.receive("BLCP+20dB", 1000);           // another measurement's read-out
    EXPECT_EQ(set.takeReply(), std::string());
}

TEST(AudioTestSet, StoppedDropoutCountKeepsItsResultUntilAClear) {
    Scenario scenario;
    AudioTestSet set(scenario);
    set.receive("DOW3SB", 0);
    EXPECT_FALSE(set.requestsService(240000)); // counted until stopped, no service request
    set.receive("ST", 240000);
    EXPECT_FALSE(set.measuring());
    // Read a second after the stop, to show that the result is kept.
    set.receive("BLCP220SEC", 241000);
    auto reply = set.takeReply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(std::count(reply->begin(), reply->end(), '\n'), 37);
    // The clear drops the stored result, so the same read-out that just gave 37 lines now gives an
    // empty reply.
    set.clear();
    set.receive("BLCP220SEC", 241000);
    EXPECT_EQ(set.takeReply(), std::string());
}

TEST(AudioTestSet, ScenarioRepliesAndStatusOverrideTheRoll) {
    Scenario scenario;
    scenario.replies["BLCP20KHZ"] = "+0.1dB 20.0kHz";
    scenario.status["FRCP40HzLLW1O3SB"] = 0x40;
    // With no duration the measurement is finished at the moment it starts, so the poll at time 0
    // already finds the request.
    scenario.measurementMs["FRCP40HzLLW1O3SB"] = 0;
    AudioTestSet set(scenario);
    // A reply fixed by the scenario is given even though nothing has been measured.
    set.receive("BLCP20KHZ", 0);
    EXPECT_EQ(set.takeReply(), "+0.1dB 20.0kHz");
    set.receive("FRCP40HzLLW1O3SB", 0);
    EXPECT_EQ(set.serialPoll(0), 0x40);
    EXPECT_EQ(set.serialPoll(0), 0); // the request was answered
}

} // namespace
} // namespace qvn::sim
