/*
 * Fixes which option strings parseBusSpec accepts for choosing a GPIB bus, which fields each form
 * fills, and which strings it refuses with std::runtime_error. The tests are tables of strings,
 * and no state passes from one call to the next.
 */
#include "platform/gpib/bus_spec.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(BusSpec, AcceptsEveryForm) {
    struct Case {
        const char* option;
        BusSpec::Kind kind;
        const char* scenario;
        const char* host;
        uint16_t port;
        const char* device;
    };
    // Fields a form does not use stay empty, and the port is 1234 unless given, even for sim and
    // serial. Only the first colon separates in the sim form, so a path may hold more of them.
    const Case cases[] = {
        {"sim", BusSpec::Kind::Sim, "", "", 1234, ""},
        {"sim:bench.json", BusSpec::Kind::Sim, "bench.json", "", 1234, ""},
        {"sim:/tmp/a:b.json", BusSpec::Kind::Sim, "/tmp/a:b.json", "", 1234, ""},
        {"prologix:192.168.1.20:1234", BusSpec::Kind::PrologixTcp, "", "192.168.1.20", 1234, ""},
        {"prologix:gpib.lab:5000", BusSpec::Kind::PrologixTcp, "", "gpib.lab", 5000, ""},
        {"prologix:gpib.lab", BusSpec::Kind::PrologixTcp, "", "gpib.lab", 1234, ""},
        {"prologix:/dev/ttyUSB0", BusSpec::Kind::PrologixSerial, "", "", 1234, "/dev/ttyUSB0"},
    };
    for (const Case& c : cases) {
        BusSpec parsed = parseBusSpec(c.option);
        EXPECT_EQ(parsed.kind, c.kind) << c.option;
        EXPECT_EQ(parsed.scenarioPath, c.scenario) << c.option;
        EXPECT_EQ(parsed.host, c.host) << c.option;
        EXPECT_EQ(parsed.port, c.port) << c.option;
        EXPECT_EQ(parsed.device, c.device) << c.option;
    }
}

TEST(BusSpec, BoardAndReplayForms) {
    EXPECT_EQ(parseBusSpec("linux-gpib").kind, BusSpec::Kind::LinuxGpib);
    EXPECT_EQ(parseBusSpec("linux-gpib").boardIndex, 0);
    EXPECT_EQ(parseBusSpec("linux-gpib:3").boardIndex, 3);
    EXPECT_EQ(parseBusSpec("replay:runs/a:b.jsonl").kind, BusSpec::Kind::Replay);
    EXPECT_EQ(parseBusSpec("replay:runs/a:b.jsonl").tracePath, "runs/a:b.jsonl");
    // An empty index is refused, not read as board 0, and a name that merely starts with
    // linux-gpib is no match.
    for (const char* option : {"linux-gpib:", "linux-gpib:16", "linux-gpib:-1", "linux-gpib:x", "linux-gpib0",
                               "linux-gpibs:1", "replay:"})
        EXPECT_THROW(parseBusSpec(option), std::runtime_error) << option;
}

TEST(BusSpec, RejectsWithAClearMessage) {
    // The port must be a whole number that fits: 70000 cut to 16 bits would pass as 4464.
    for (const char* option : {"", "simulator", "sim:", "prologix:", "prologix:host:", "prologix:host:0",
                             "prologix:host:70000", "prologix:host:12ab", "prologix::1234", "gpib:0"}) {
        try {
            parseBusSpec(option);
            ADD_FAILURE() << "accepted '" << option << "'";
        } catch (const std::runtime_error& e) {
            // Every refusal has to show the expected form, even when the string named another bus.
            EXPECT_NE(std::string(e.what()).find("prologix:HOST:PORT"), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace qvn
