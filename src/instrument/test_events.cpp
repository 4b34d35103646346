/*
 * Writes the start, end and early stop of a test to the station's event log. Each public function
 * gathers its fields as JSON and passes them to record, which adds the run's name if there is one;
 * nothing is kept between calls.
 */
#include "instrument/test_events.h"

#include "measurement/roll_test_reading.h"
#include "results/header_file.h"

namespace qvn {

namespace {

void record(Station& station, const char* event, nlohmann::json fields, const std::string& run, EventSync sync) {
    if (!run.empty()) fields["run"] = run;
    station.events().record(event, fields, sync);
}

} // namespace

// A header that cannot be read does not suppress the event: the fields of a default HeaderFile are
// logged instead.
void recordTestStarted(Station& station, const char* header, const std::string& run) {
    // The fields as typed, without the editor's padding, as every reader beside the screens takes them.
    const HeaderFile roll = identificationOf(readHeaderFile(header).value_or(HeaderFile{})).text;
    record(station, "test-started",
           {{"oxide_batch", roll.oxideBatch}, {"coater", roll.coater}, {"roll_number", roll.rollNumber},
            {"operator", roll.operatorName}},
           run, EventSync::Later);
}

void recordTestFinished(Station& station, const std::string& roll, const TestBench& bench, nlohmann::json fields,
                        const std::string& run) {
    nlohmann::json all = {{"roll", roll}};
    // fields must be a JSON object, or update throws. It may replace "roll", but the bus and
    // program set below win over entries of the same name.
    all.update(fields);
    all["bus"] = benchText(bench);
    all["program"] = bench.program;
    if (simulatedBench(bench)) all["simulated"] = true;
    record(station, "test-finished", all, run, EventSync::Now);
}

void recordTestStopped(Station& station, const std::string& reason, const std::string& run) {
    record(station, "test-stopped", {{"reason", reason}}, run, EventSync::Now);
}

} // namespace qvn
