#pragma once
// The event log's account of a test or a single run: "test-started" with the
// roll's identification, "test-finished" with the roll, what measured it and
// what became of it, "test-stopped" with why it ended early. A single run's
// events name it in "run" ("single dropouts"); the automatic test's have none.
#include "core/station.h"
#include "core/test_bench.h"

#include <nlohmann/json.hpp>

#include <string>

namespace qvn {

// The identification of the roll as the header file holds it, the fields as typed.
void recordTestStarted(Station& station, const char* header, const std::string& run = {});

// fields: what the test's end adds (the verdict, the archive's result, ...).
void recordTestFinished(Station& station, const std::string& roll, const TestBench& bench, nlohmann::json fields,
                        const std::string& run = {});

void recordTestStopped(Station& station, const std::string& reason, const std::string& run = {});

} // namespace qvn
