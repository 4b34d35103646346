// The check before a test's identification screen, on the real binary: what
// stops a test is shown with its reason before the operator types anything, a
// key goes back to the main menu, and nothing of a test is begun.
#include "e2e/automatic_test_run.h"
#include "shell/pre_flight_screen.h"
#include "support/case_name.h"
#include "support/shell_quote.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/statvfs.h>
#include <unistd.h>

namespace qvn {
namespace {

namespace fs = std::filesystem;

constexpr const char* IdentificationTitle = "QUALITY CONTROL TEST";

struct RefusalCase {
    const char* name;
    std::vector<std::string> options;
    const char* reason; // part of the screen's and the standard output's lines
};

// Key 9, then the key that takes the refusal away, then 7 on the main menu.
test::StationRun refusedRun(const fs::path& dir, const std::vector<std::string>& options) {
    std::vector<std::string> args = {"--display=headless", "--clock=virtual", "--keys=9x7"};
    if (std::none_of(options.begin(), options.end(), [](const std::string& o) { return o.starts_with("--dump"); }))
        args.push_back("--dump=d");
    args.insert(args.end(), options.begin(), options.end());
    return test::runStation(dir, args, {"TZ=UTC"});
}

// The refusal on the screen after key 9, the main menu after the next key, and no test begun.
void expectStoppedBeforeTheIdentification(const test::StationRun& run, const std::string& reason,
                                          const fs::path& dumps = "d", bool outputKept = true) {
    EXPECT_EQ(run.exitCode, 0) << "key 7 on the main menu after the refusal: " << run.err;
    const std::string screen = test::readFile(dumps / "0002.txt");
    EXPECT_NE(screen.find(TestCannotStartText), std::string::npos) << screen;
    std::string flat = screen; // the reason may run on over the next row
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    std::string words;
    for (char c : flat) if (c != ' ' || words.empty() || words.back() != ' ') words += c;
    EXPECT_NE(words.find(reason), std::string::npos) << screen;
    EXPECT_NE(screen.find(BackToTheMenuText), std::string::npos) << screen;
    EXPECT_EQ(screen.find(IdentificationTitle), std::string::npos) << "nothing to type yet";
    EXPECT_TRUE(fs::exists(dumps / "0003.png")) << "the main menu follows the key";
    if (outputKept) {
        EXPECT_NE(run.out.find(reason), std::string::npos) << run.out;
    }
    EXPECT_FALSE(fs::exists("frhead.qvn")) << "no header written";
    for (const std::string& line : run.traceLines)
        EXPECT_EQ(line.find("\"op\":\"gpib"), std::string::npos) << "no bus operation: " << line;
    const std::string events = test::readFile("events.log");
    EXPECT_NE(events.find("\"event\":\"test-refused\""), std::string::npos) << events;
    EXPECT_EQ(events.find("\"event\":\"test-started\""), std::string::npos) << events;
}

class PreFlightRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PreFlightRefusal, StopsBeforeTheIdentificationScreenWithItsReason) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    fs::remove("frhead.qvn");
    expectStoppedBeforeTheIdentification(refusedRun(dir.path(), GetParam().options), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Refused, PreFlightRefusal,
    ::testing::Values(
        RefusalCase{"UnreachableAdapter", {"--bus=prologix:127.0.0.1:9"},
                    "The instruments do not answer: GPIB adapter: cannot connect to 127.0.0.1:9"},
        RefusalCase{"UnreachablePlantArchive",
                    {"--bus=sim", "--archive=postgresql://qvn@127.0.0.1:9/qvn?connect_timeout=2"},
                    "The archive cannot take the test: connection to server at \"127.0.0.1\", port 9 failed"}),
    test::CaseName{});

// A small tmpfs holding the station directory, filled until `free` bytes are left.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& at) : at_(at) {
        fs::create_directories(at_);
        mounted_ = std::system(("mount -t tmpfs -o size=8m tmpfs " + test::shellQuote(at_.string()) + " 2>/dev/null")
                                   .c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) std::system(("umount " + test::shellQuote(at_.string())).c_str());
    }
    bool mounted() const { return mounted_; }
    static std::uintmax_t available(const fs::path& at) { return fs::space(at).available; }
    // Fills the disk so that about `left` bytes stay free.
    void leave(std::uintmax_t left) const {
        const std::uintmax_t now = available(at_);
        if (now <= left) return;
        std::ofstream filler(at_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        for (std::uintmax_t written = 0; written + block.size() <= now - left; written += block.size()) filler << block;
    }

private:
    fs::path at_;
    bool mounted_ = false;
};

TEST(PreFlightRefusalOnDisk, ADiskWithFortyKilobytesFreeStopsBeforeTheIdentificationScreen) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    test::ScopedStationDirectory scratch;
    const fs::path station = scratch.path() / "small";
    SmallDisk disk(station);
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs could be mounted here";
    ASSERT_EQ(test::initStation(station), 0);
    fs::current_path(station);
    disk.leave(40 * 1024);
    const std::uintmax_t left = SmallDisk::available(station);
    ASSERT_LE(left, 48u * 1024) << "the filler left too much";
    // The screens and the trace are kept off the small disk, whose space they would take.
    const fs::path dumps = scratch.path() / "d", trace = scratch.path() / "trace.jsonl";
    test::StationRun run =
        refusedRun(station, {"--bus=sim", "--dump=" + dumps.string(), "--trace=" + trace.string()});
    std::istringstream traced(test::readFile(trace));
    for (std::string line; std::getline(traced, line);) run.traceLines.push_back(line);
    ASSERT_FALSE(run.traceLines.empty());
    // Its standard output went to a file on the full disk.
    expectStoppedBeforeTheIdentification(run, "Not enough disk space for the test:", dumps, false);
    fs::current_path(scratch.path());
}

// The starter master and no limits file only lessen the test's worth: said in passing, no key
// taken, and the test runs as typed.
TEST(PreFlightWarning, TheStarterMasterIsSaidInPassingAndTheTestRuns) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    fs::remove("limits.toml");
    const test::StationRun run = test::runHeadless(dir.path(), test::automaticTestKeys() + "7");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string notice;
    for (const auto& entry : fs::directory_iterator("d"))
        if (entry.path().filename().string().starts_with("notice-") && entry.path().extension() == ".txt")
            notice += test::readFile(entry.path());
    EXPECT_NE(notice.find(BeforeTheTestText), std::string::npos) << notice;
    EXPECT_NE(notice.find("STARTER placeholder"), std::string::npos) << notice;
    EXPECT_NE(notice.find("There is no limits file"), std::string::npos) << notice;
    EXPECT_EQ(std::count(run.traceLines.begin(), run.traceLines.end(), std::string()), 0);
    bool restarted = false;
    for (const auto& line : run.traceLines) restarted = restarted || line.find("\"warmRestart\"") != std::string::npos;
    EXPECT_TRUE(restarted) << "the test ran to its end with the keys as typed";
}

} // namespace
} // namespace qvn
