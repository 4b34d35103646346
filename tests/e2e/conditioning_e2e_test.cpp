// The real binary, headless on the virtual clock: main-menu key 3 runs the
// tape conditioning and the menu comes back; a failed code ends the program.
#include "e2e/station_run.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace qvn {
namespace {

struct Traced {
    std::vector<std::string> codes; // texts sent to "4" with options 85h
    uint64_t delayMs = 0;           // after the start picture
};

Traced readTrace(const std::vector<std::string>& lines) {
    Traced traced;
    bool afterStart = false;
    for (const std::string& text : lines) {
        const nlohmann::json line = nlohmann::json::parse(text);
        if (line["op"] == "gpibOutput" && line["addr"] == "4" && line["options"] == 0x85)
            traced.codes.push_back(line["data"]);
        if (line["op"] == "delayMs" && afterStart) traced.delayMs += line["ms"].get<uint64_t>();
        if (line["op"] == "delayMs") afterStart = true; // the first is the start picture's
    }
    return traced;
}

TEST(ConditioningEndToEnd, KeyThreeWindsTheTapeAndTheMenuComesBack) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    auto run = test::runStation(dir.path(), {"--display=headless", "--clock=virtual", "--dump=d", "--keys=37"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Traced traced = readTrace(run.traceLines);
    ASSERT_EQ(traced.codes.size(), 55u);
    EXPECT_EQ(std::count(traced.codes.begin(), traced.codes.end(), "B100200"), 26);
    EXPECT_EQ(std::count(traced.codes.begin(), traced.codes.end(), "B400400"), 26);
    EXPECT_EQ(traced.codes[1], "B200200");
    EXPECT_EQ(std::vector<std::string>(traced.codes.end() - 2, traced.codes.end()),
              (std::vector<std::string>{"B200000", "B000000"}));
    EXPECT_EQ(traced.delayMs, 264000u);
    // The menu read its key before and after the run.
    EXPECT_TRUE(std::filesystem::exists("d/0002.png"));
}

TEST(ConditioningEndToEnd, AFailedCodeEndsTheProgram) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    test::writeFile("fail.json", R"({"failures": [{"op": "gpibOutput", "addr": "4", "data": "B200200", "nth": 1}]})");
    auto run = test::runStation(dir.path(),
                                {"--display=headless", "--clock=virtual", "--bus=sim:fail.json", "--keys=3"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("key script exhausted"), std::string::npos) << "the menu was shown again";
    EXPECT_EQ(readTrace(run.traceLines).codes, (std::vector<std::string>{"B100200", "B200200"}));
}

} // namespace
} // namespace qvn
