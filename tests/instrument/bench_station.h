#pragma once
// A test station on the simulated bench in a fresh directory, with the bus trace
// read back as short lines ("out 4 B200000", "clear 28", "delay 2000", "enter 28 16";
// output options other than 81h are added: "out 4 B100200 85h"; a failed call whose result
// matters ends in " failed").
#include "core/station.h"
#include "instrument/bench_control.h"
#include "support/test_station.h"
#include "support/trace_operations.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qvn::test {

class BenchStation {
public:
    // scenarioJson: a scenario of the simulated bench ("{}" for a plausible roll).
    explicit BenchStation(const std::string& scenarioJson = "{}", StationSettings settings = {});

    Station& operator*() { return *station_; }
    Station* operator->() { return station_.get(); }
    // The station's bench, as the steps that show no screen take it.
    BenchControl& bench() { return *bench_; }
    const std::filesystem::path& dir() const { return dir_.path(); }

    // Every bus operation and delay so far, one short line each; gpibStatus runs and
    // progress lines are left out.
    std::vector<std::string> operations();
    // The texts sent to addr, in order.
    std::vector<std::string> sent(const std::string& addr);
    // The sum of all delays so far.
    uint64_t delayedMs();

private:
    ScopedStationDirectory dir_;
    std::unique_ptr<Station> station_;
    std::optional<BenchControl> bench_;
};

// A scenario whose level reply makes the level command AT2.8dB (-3.2 + 6.0) and whose
// read-outs are fixed replies in the forms the test set sends (quotes, CR LF, tokens
// run together, NODATA, HIGH).
std::string fixedRepliesScenario();
// The fixed reply after that read-out command.
std::string fixedReply(const std::string& readOutCommand);

// The lines a complete level set-up leaves, with its level command ("AT2.8dB").
std::vector<std::string> levelSetUpLines(const std::string& levelCommand);

// a followed by b.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b);


} // namespace qvn::test
