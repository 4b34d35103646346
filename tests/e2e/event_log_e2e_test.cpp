// The event log through the real binary: a whole test, a print that fails, a
// delete on the review prompt and a bus link that is down leave their events
// in "events.log" in that order, each line one whole JSON object.
#include "e2e/automatic_test_run.h"
#include "support/test_station.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

namespace qvn {
namespace {

// Reads the whole log as it stands now, across all runs so far. A broken or half-written line
// makes the parser throw, which fails the test.
std::vector<nlohmann::json> events() {
    std::vector<nlohmann::json> out;
    std::istringstream lines(test::readFile("events.log"));
    for (std::string line; std::getline(lines, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(EventLogE2e, ATestAFailedPrintADeleteAndALostLinkAreLoggedInOrder) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    EXPECT_EQ(test::runHeadless(dir.path(), test::automaticTestKeys() + "7").exitCode, 0);
    auto print = test::headlessArgs("4P<Enter>x7");
    print.push_back("--printer=folder:/proc/no-prints-here");
    EXPECT_EQ(test::runStation(dir.path(), print).exitCode, 0);
    EXPECT_EQ(test::runHeadless(dir.path(), "5<Enter>d7").exitCode, 0);
    // The link goes down in the middle of the test (an adapter not there at all stops it before it begins).
    test::writeFile("lost.json", R"({"failures":[{"op":"gpibEnter","addr":"28","result":7}]})");
    const auto lost = test::runHeadless(dir.path(), test::automaticTestKeys() + "<Enter>", "sim:lost.json");
    EXPECT_NE(lost.exitCode, 0);

    std::vector<std::string> seen;
    for (const nlohmann::json& e : events()) {
        EXPECT_TRUE(e.contains("time") && e.contains("station")) << e.dump();
        const std::string name = e.at("event");
        if (name == "start" || name == "limits-loaded" || name == "shown") continue;
        std::string line = name;
        if (name == "end") line += " " + std::to_string(e.at("exit_code").get<int>());
        if (name == "test-started") line += " " + e.at("oxide_batch").get<std::string>();
        if (name == "test-finished") line += " " + e.at("archive").get<std::string>();
        if (name == "print") line += e.at("result") == "printed" ? " printed" : " failed";
        if (name == "record-deleted") line += e.at("files").size() > 13 ? " with its files" : " without its files";
        seen.push_back(line);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"test-started K12", "test-finished stored", "end 0", "end 0",
                                              "print failed", "end 0", "record-deleted with its files", "end 0",
                                              "test-started K12", "test-stopped", "end " + std::to_string(lost.exitCode)}));
    bool errorShown = false;
    for (const nlohmann::json& e : events())
        errorShown = errorShown || (e.at("event") == "shown" && e.at("text").get<std::string>().rfind("Error: pr", 0) == 0);
    EXPECT_TRUE(errorShown) << "the print's error line is logged as shown";
}

// A single run is logged like a test, its events naming the run; its end names the roll and the bench,
// and one that cannot start its bus stops with that reason.
TEST(EventLogE2e, ASingleRunLogsItsStartItsEndAndItsBench) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    const std::string single = "211" + test::fieldKeys({}) + "s9";
    EXPECT_EQ(test::runHeadless(dir.path(), single).exitCode, 0);

    std::vector<nlohmann::json> run;
    for (const nlohmann::json& e : events())
        if (e.at("event").get<std::string>().rfind("test-", 0) == 0) run.push_back(e);
    ASSERT_EQ(run.size(), 2u);
    EXPECT_EQ(run[0].at("event"), "test-started");
    EXPECT_EQ(run[0].at("oxide_batch"), "K12");
    EXPECT_EQ(run[1].at("event"), "test-finished");
    EXPECT_EQ(run[1].at("roll"), "K124507");
    EXPECT_EQ(run[1].at("bus"), "SIMULATED BENCH");
    EXPECT_EQ(run[1].at("simulated"), true);
    for (const nlohmann::json& e : run) EXPECT_EQ(e.at("run"), "single frequency response") << e.dump();

    test::writeFile("no-start.json", R"({"failures": [{"op": "gpibInitBoard", "result": 1}]})");
    EXPECT_EQ(test::runHeadless(dir.path(), single, "sim:no-start.json").exitCode, 0);
    const std::vector<nlohmann::json> all = events();
    ASSERT_FALSE(all.empty());
    std::vector<std::string> last;
    for (const nlohmann::json& e : all)
        if (e.at("event").get<std::string>().rfind("test-", 0) == 0)
            last.push_back(e.at("event").get<std::string>() + " " + e.value("reason", std::string()));
    ASSERT_GE(last.size(), 4u);
    EXPECT_EQ(last.back(), "test-stopped the bus did not start");
}

// A test that ends the program on its way stops with the reason and the code the program ends with.
TEST(EventLogE2e, ATestThatEndsTheProgramStopsWithItsReasonAndExitCode) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    test::writeFile("untestable.json", R"({"status": {"FRCP40HzLLW1O3SB": 64}})");
    EXPECT_EQ(test::runHeadless(dir.path(), test::automaticTestKeys(), "sim:untestable.json").exitCode, 0);
    std::filesystem::create_directory("frgrax.qvn");
    EXPECT_EQ(test::runHeadless(dir.path(), test::automaticTestKeys()).exitCode, 1);

    std::vector<std::string> seen;
    for (const nlohmann::json& e : events()) {
        const std::string name = e.at("event");
        if (name == "test-stopped" || name == "end")
            seen.push_back(name + " " + std::to_string(e.at("exit_code").get<int>()) + " '" +
                           e.at("reason").get<std::string>() + "'");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"test-stopped 0 ''", "end 0 ''", "test-stopped 1 'cannot create frgrax.qvn'",
                                              "end 1 'cannot create frgrax.qvn'"}));
}

} // namespace
} // namespace qvn
