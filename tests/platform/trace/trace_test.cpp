/*
 * Writes events under a clock the test sets, closes the trace by ending its scope, then compares
 * the file byte for byte.
 */
#include "platform/trace/trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qvn {
namespace {

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Trace, WritesTimeAndOpFirstAndCoalescesIdenticalRuns) {
    auto path = std::filesystem::temp_directory_path() / "qvn-trace-test.jsonl";
    uint64_t now = 5;
    {
        // The clock reads now by reference, so setting it to 6 below stamps the later lines.
        Trace trace(path.string(), Trace::Mode::Truncate, [&] { return now; });
        trace.write("delayMs", {{"ms", 1000}});
        now = 6;
        // Two equal records become one line with count 2. Status 6 starts a new run, whose line
        // must come out before the plain event that follows it.
        trace.writeCoalesced("gpibStatus", {{"status", 0}, {"result", 0}});
        trace.writeCoalesced("gpibStatus", {{"status", 0}, {"result", 0}});
        trace.writeCoalesced("gpibStatus", {{"status", 6}, {"result", 0}});
        trace.write("warmRestart");
    }
    EXPECT_EQ(readAll(path), "{\"t\":5,\"op\":\"delayMs\",\"ms\":1000}\n"
                             "{\"t\":6,\"op\":\"gpibStatus\",\"result\":0,\"status\":0,\"count\":2}\n"
                             "{\"t\":6,\"op\":\"gpibStatus\",\"result\":0,\"status\":6,\"count\":1}\n"
                             "{\"t\":6,\"op\":\"warmRestart\"}\n");
}

} // namespace
} // namespace qvn
