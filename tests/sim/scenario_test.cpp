/*
 * Feeds JSON text to parseScenario and file names to loadScenario, and checks the resulting
 * Scenario or the error. Mistakes surface as std::runtime_error whose text names the offending key
 * or place, so that whoever wrote the scenario can find it. Loading adds a check on the kind of
 * file before its content is read.
 */
#include "sim/scenario.h"

#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <utility>

namespace qvn::sim {
namespace {

TEST(Scenario, ReadsEveryPart) {
    // The device address is given once as the string "4" and once as the number 4; both must come
    // out as the text "4". An empty reply is a value of its own and must stay in the map.
    Scenario scenario = parseScenario(R"({
      "seed": 7,
      "replies": { "BL": "LT,+0.0,-3.2dBm", "BLCP20KHZ": "" },
      "status": { "FRCP40HzLLW1O3SB": 64 },
      "failures": [ { "op": "gpibOutput", "addr": "4", "data": "B200000", "nth": 5, "result": 1 },
                    { "op": "gpibInitBoard", "nth": 1, "result": 3 },
                    { "op": "gpibClear", "addr": 4, "nth": 2, "result": 9 } ],
      "measurementMs": { "DOW3SB": 1000 }
    })");
    EXPECT_EQ(scenario.seed, 7u);
    EXPECT_EQ(scenario.replies.at("BL"), "LT,+0.0,-3.2dBm");
    EXPECT_EQ(scenario.replies.at("BLCP20KHZ"), "");
    EXPECT_EQ(scenario.status.at("FRCP40HzLLW1O3SB"), 64);
    EXPECT_EQ(scenario.measurementMs.at("DOW3SB"), 1000u);
    ASSERT_EQ(scenario.failures.size(), 3u);
    EXPECT_EQ(scenario.failures[0].op, "gpibOutput");
    EXPECT_EQ(scenario.failures[0].addr, "4");
    EXPECT_EQ(scenario.failures[0].data, "B200000");
    EXPECT_EQ(scenario.failures[0].nth, 5u);
    EXPECT_EQ(scenario.failures[0].result, 1);
    // A failure without an address keeps it unset, which differs from an empty one.
    EXPECT_FALSE(scenario.failures[1].addr.has_value());
    EXPECT_EQ(scenario.failures[2].addr, "4");
}

// An absent seed stays unset rather than becoming 0, so a caller can tell the two apart.
TEST(Scenario, EmptyObjectMeansDefaults) {
    Scenario scenario = parseScenario("{}");
    EXPECT_FALSE(scenario.seed.has_value());
    EXPECT_TRUE(scenario.replies.empty());
    EXPECT_TRUE(scenario.failures.empty());
}

TEST(Scenario, RejectsMistakesWithTheirPlace) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // Misspelt keys are refused, not skipped. The bounds are tried just outside: 256 does not fit
    // a status byte, and nth counts from 1, so 0 names no call. A data filter is refused on
    // gpibClear.
    const Case cases[] = {
        {R"({"sed": 7})", "\"sed\""},
        {R"({"seed": -1})", "\"seed\""},
        {R"({"replies": {"BL": 5}})", "\"BL\""},
        {R"({"status": {"DOW3SB": 256}})", "DOW3SB"},
        {R"({"failures": [{"op": "gpibWrite", "nth": 1, "result": 1}]})", "gpibWrite"},
        {R"({"failures": [{"op": "gpibOutput", "nth": 0, "result": 1}]})", "nth"},
        {R"({"failures": [{"op": "gpibClear", "data": "x", "nth": 1, "result": 1}]})", "data"},
        {R"({"failures": [{"op": "gpibClear", "when": 1}]})", "when"},
        {R"({"measurementMs": {"DOW3SB": "fast"}})", "DOW3SB"},
        {R"([1, 2])", "top level"},
        {R"({"seed": )", "JSON"},
    };
    for (const Case& c : cases) {
        try {
            parseScenario(c.json);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::runtime_error& e) {
            // Only a fragment is compared, so the rest of the wording may change freely.
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(Scenario, MissingFileIsAClearError) {
    EXPECT_THROW(loadScenario("/nonexistent/qvn-scenario.json"), std::runtime_error);
}

// Neither waited on nor read without end: refused by its kind, unread.
TEST(Scenario, AFifoOrALinkToADeviceIsRefusedUnread) {
    test::ScopedStationDirectory dir;
    // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never ends,
    // so a loader that read first would hang here instead of failing.
    ASSERT_EQ(::mkfifo("fifo.json", 0644), 0);
    std::filesystem::create_symlink("/dev/zero", "zero.json");
    for (const auto& [name, kind] : {std::pair{"fifo.json", "a FIFO"}, std::pair{"zero.json", "a character device"}}) {
        try {
            loadScenario(name);
            ADD_FAILURE() << "read " << name;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("scenario: cannot read ") + name + ": it is " + kind + ", not a regular file");
        }
    }
}

} // namespace
} // namespace qvn::sim
