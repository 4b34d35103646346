// An event log that cannot be written tells so once on standard error, leaves
// no torn line behind, and says how many lines it lost in the next line it
// can write.
#include "platform/log/event_log.h"

#include "support/scratch_directory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qvn {
namespace {

std::vector<nlohmann::json> linesOf(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    // A torn line throws.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(EventLog, LinesLostToAFullDiskAreToldOnceAndCountedInTheNextLineWritten) {
    test::ScopedStationDirectory dir;
    // The file size limit stands for a full disk; the child lives with it alone.
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        EventLog log("events.log", "line-3", false);
        log.record("start", {{"pid", 1}});
        const off_t full = static_cast<off_t>(test::readFile("events.log").size()) + 40;
        rlimit limit{static_cast<rlim_t>(full), RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        for (int i = 0; i < 3; ++i) log.record("test-finished", {{"roll", std::string(60, 'x')}}, EventSync::Now);
        limit.rlim_cur = RLIM_INFINITY;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        log.record("end", {{"exit_code", 0}});
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const auto lines = linesOf(test::readFile("events.log"));
    ASSERT_EQ(lines.size(), 3u) << test::readFile("events.log");
    EXPECT_EQ(lines[0]["event"], "start");
    EXPECT_EQ(lines[1]["event"], "log-lost");
    EXPECT_EQ(lines[1]["lines"], 3);
    EXPECT_EQ(lines[1]["reason"], "File too large");
    EXPECT_EQ(lines[2]["event"], "end");
}

TEST(EventLog, AFailureIsToldOnceOnStandardError) {
    ::testing::internal::CaptureStderr();
    {
        EventLog log("/dev/full", "line-3", false);
        for (int i = 0; i < 3; ++i) log.record("test-finished");
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "qvn-station: cannot write the event log /dev/full: it is not a regular file\n");
}

TEST(EventLog, ALinkInPlaceOfTheLogIsNotWrittenThrough) {
    test::ScopedStationDirectory dir;
    test::writeFile("notes.txt", "the operator's\n");
    std::filesystem::create_symlink("notes.txt", "events.log");
    ::testing::internal::CaptureStderr();
    {
        EventLog log("events.log", "line-3", false);
        log.record("start");
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "qvn-station: cannot write the event log events.log: Too many levels of symbolic links\n");
    EXPECT_EQ(test::readFile("notes.txt"), "the operator's\n");
}

} // namespace
} // namespace qvn
