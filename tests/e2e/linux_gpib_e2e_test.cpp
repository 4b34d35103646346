// The real binary over --bus=linux-gpib with QVN_LIBGPIB pointing at the stand-in
// library (tests/support/fake_libgpib), whose board carries the simulated bench:
// the same trace and the same files as --bus=sim, board errors that end the step
// as the same failure does in process, and a clear end without the library.
#include "e2e/station_files.h"
#include "e2e/station_run.h"
#include "support/case_name.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

namespace qvn {
namespace {

namespace fs = std::filesystem;

// Answers for the ten identification fields: OX-11 and PT, six passed empty, then R7 and Eve. One
// Enter more or less would shift the s that follows out of its prompt.
const std::string kFields = "OX-11<Enter>PT<Enter><Enter><Enter><Enter><Enter><Enter><Enter>R7<Enter>Eve<Enter>";

// The bus and the keys are the only things that vary. With the same virtual clock and start time,
// two runs can be compared line by line and file by file, dates included.
std::vector<std::string> stationArgs(const std::string& bus, const std::string& keys) {
    return {"--display=headless", "--clock=virtual", "--start-time=2026-03-02T09:15:00", "--bus=" + bus,
            "--keys=" + keys};
}

// The list is taken by value, so adding the library path leaves the caller's list, often a test
// parameter, unchanged.
std::vector<std::string> withLibrary(const std::string& path, std::vector<std::string> more = {}) {
    more.push_back("QVN_LIBGPIB=" + path);
    return more;
}

// Looks for a part of a line, not a whole one, so a text cut short matches a family: "op":"gpib
// without its closing quote finds gpibInitBoard as well as gpibOutput.
bool mentions(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Gives each test two prepared station directories, so that two runs can be compared without one
// finding the files of the other.
class LinuxGpibEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(inProcess);
        fs::create_directories(overLibrary);
        ASSERT_EQ(test::initStation(inProcess), 0);
        ASSERT_EQ(test::initStation(overLibrary), 0);
    }
    // The root must stay above the two paths: members are initialised in the order of declaration,
    // and both paths are built from root.path().
    test::ScopedStationDirectory root;
    fs::path inProcess = root.path() / "sim";
    fs::path overLibrary = root.path() / "linux-gpib";
};

struct RunCase {
    const char* name;
    std::string keys;
    friend void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }
};

// The parameter comes in through WithParamInterface because the fixture is already a
// ::testing::Test; TestWithParam would bring in a second one.
class LinuxGpibRuns : public LinuxGpibEndToEnd, public ::testing::WithParamInterface<RunCase> {};

TEST_P(LinuxGpibRuns, GiveTheTraceAndTheFilesOfTheSimulatedBench) {
    const test::StationRun expected = test::runStation(inProcess, stationArgs("sim", GetParam().keys));
    // Guards the comparison: two runs that both stopped before the first bus output would be equal
    // too and prove nothing.
    ASSERT_TRUE(mentions(expected.traceLines, "\"op\":\"gpibOutput\"")) << expected.err;
    const test::StationRun run =
        test::runStation(overLibrary, stationArgs("linux-gpib", GetParam().keys), withLibrary(QVN_FAKE_LIBGPIB));
    EXPECT_EQ(run.exitCode, expected.exitCode) << run.err;
    // Standard error must match as well, so a working board may not add even a notice of its own.
    EXPECT_EQ(run.err, expected.err);
    EXPECT_EQ(run.traceLines, expected.traceLines);
    EXPECT_EQ(test::stationFiles(overLibrary), test::stationFiles(inProcess));
}

// The two runs with an identification start it with s; the conditioning run asks for no fields and
// needs just 3, then 7 to leave.
INSTANTIATE_TEST_SUITE_P(Runs, LinuxGpibRuns,
                         ::testing::Values(RunCase{"AutomaticTest", "9" + kFields + "s7"},
                                           RunCase{"SingleRun", "211" + kFields + "s9"},
                                           RunCase{"ConditioningRun", "37"}),
                         test::CaseName{});

// One failure told in two ways. The injected text is call, count and error: ibwrt:4:ENOL makes the
// fourth ibwrt fail with ENOL. The counts agree in each pair, 4 beside nth 4, which holds as long
// as one gpibOutput makes one ibwrt; splitting a write into two calls would move the failure to
// another operation.
struct BoardError {
    const char* name;
    const char* injected;     // QVN_FAKE_LIBGPIB_FAILURE
    const char* sameInSim;    // the same failure of the bus operation in process
    const char* message;
    friend void PrintTo(const BoardError& c, std::ostream* out) { *out << c.name << " " << c.injected; }
};

class LinuxGpibBoardErrors : public LinuxGpibEndToEnd, public ::testing::WithParamInterface<BoardError> {};

// The step ends as it does when the operation fails in process, and the operator reads which call failed and why.
TEST_P(LinuxGpibBoardErrors, EndTheStepAsTheSameFailureInProcessAndNameTheCall) {
    // The case gives one failure object and the list around it is added here. The file goes into
    // the directory of the in-process run, where the name in sim:failure.json is looked up.
    test::writeFile(inProcess / "failure.json", std::string(R"({"failures": [)") + GetParam().sameInSim + "]}");
    const std::string keys = "9" + kFields + "s7";
    const test::StationRun expected = test::runStation(inProcess, stationArgs("sim:failure.json", keys));
    const test::StationRun run =
        test::runStation(overLibrary, stationArgs("linux-gpib", keys),
                         withLibrary(QVN_FAKE_LIBGPIB,
                                     {std::string("QVN_FAKE_LIBGPIB_FAILURE=") + GetParam().injected}));
    EXPECT_EQ(run.exitCode, expected.exitCode) << run.err;
    // Equal traces also fix how board errors become results: ENOL has to arrive as 2, EABO as 6
    // and EBUS as 14, the numbers the in-process failures were given.
    EXPECT_EQ(run.traceLines, expected.traceLines);
    // The message may come exactly once and after all the rest; a second report of the same failed
    // call would break the equality.
    EXPECT_EQ(run.err, expected.err + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Errors, LinuxGpibBoardErrors,
    ::testing::Values(
        BoardError{"CommandByteRefused", "ibwrt:1:EBUS", R"({"op": "gpibOutput", "nth": 1, "result": 14})",
                   "GPIB board 0: ibwrt at address 4 failed: EBUS (a command byte was not accepted)"},
        BoardError{"NoListener", "ibwrt:4:ENOL", R"({"op": "gpibOutput", "nth": 4, "result": 2})",
                   "GPIB board 0: ibwrt at address 28 failed: ENOL (no listeners on the bus)"},
        BoardError{"WriteAborted", "ibwrt:9:EABO", R"({"op": "gpibOutput", "nth": 9, "result": 6})",
                   "GPIB board 0: ibwrt at address 28 failed: EABO (I/O aborted, time-out)"}),
    test::CaseName{});

// The path leads into the station's own directory, where no such file exists. The message still
// names libgpib.so.0 and not the path that was tried.
TEST_F(LinuxGpibEndToEnd, MissingLibraryEndsTheProgramBeforeAnyDeviceIsAddressed) {
    const test::StationRun run = test::runStation(overLibrary, stationArgs("linux-gpib", "9" + kFields + "s7"),
                                                  withLibrary((overLibrary / "no-such-libgpib.so.0").string()));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "linux-gpib library not found (libgpib.so.0): install linux-gpib or use --bus=prologix/sim\n");
    // The text is cut before the name of the operation, so a trace line of any GPIB operation
    // would fail the check, the board initialisation included.
    EXPECT_FALSE(mentions(run.traceLines, "\"op\":\"gpib"));
}

TEST_F(LinuxGpibEndToEnd, BoardUnpluggedWhileTheTestWaitsEndsTheProgram) {
    // Failing the twentieth iblines call lets the test get under way and wait for a service
    // request before the board goes. Standard error then has two lines: the call that failed, with
    // the system's reason, and why the test stopped.
    const test::StationRun run =
        test::runStation(overLibrary, stationArgs("linux-gpib", "9" + kFields + "s7"),
                         withLibrary(QVN_FAKE_LIBGPIB, {"QVN_FAKE_LIBGPIB_FAILURE=iblines:20:EDVR"}));
    EXPECT_EQ(run.exitCode, 5);
    EXPECT_EQ(run.err, "GPIB board 0: iblines failed: EDVR (a system call failed): No such device\n"
                       "Test stopped: no link to the GPIB board 0 while waiting for a service request\n");
    EXPECT_FALSE(mentions(run.traceLines, "\"op\":\"warmRestart\""));
}

TEST_F(LinuxGpibEndToEnd, BoardThatIsNotThereSaysSoAtTheBoardInitialisation) {
    // The number after the colon picks the board, and the messages carry it; the other runs
    // without a number report board 0. The trace must show the initialisation with result 7 and no
    // output after it.
    const test::StationRun run =
        test::runStation(overLibrary, stationArgs("linux-gpib:1", "9" + kFields + "s7"), withLibrary(QVN_FAKE_LIBGPIB));
    EXPECT_NE(run.err.find("GPIB board 1: ibsic failed: ENEB (no such board, or its driver is not loaded)"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(mentions(run.traceLines, "\"op\":\"gpibInitBoard\",\"result\":7"));
    EXPECT_FALSE(mentions(run.traceLines, "\"op\":\"gpibOutput\""));
}

struct SrqWatch {
    const char* name;
    const char* mode;   // QVN_FAKE_LIBGPIB_MODE
    const char* notice; // the one line that names the way
    friend void PrintTo(const SrqWatch& c, std::ostream* out) { *out << c.name; }
};

class LinuxGpibWithoutLineStatus : public LinuxGpibEndToEnd, public ::testing::WithParamInterface<SrqWatch> {};

// A board whose driver cannot report the SRQ line still tests: the wait is another way, named once.
TEST_P(LinuxGpibWithoutLineStatus, WholeTestGivesTheFilesOfTheSimulatedBenchAndNamesTheWayOnce) {
    const std::string keys = "9" + kFields + "s7";
    const test::StationRun expected = test::runStation(inProcess, stationArgs("sim", keys));
    const test::StationRun run =
        test::runStation(overLibrary, stationArgs("linux-gpib", keys),
                         withLibrary(QVN_FAKE_LIBGPIB, {std::string("QVN_FAKE_LIBGPIB_MODE=") + GetParam().mode}));
    EXPECT_EQ(run.exitCode, expected.exitCode) << run.err;
    // The notice is added once to the expected text, although the test waits for more than one
    // service request, so a notice for each wait would fail here.
    EXPECT_EQ(run.err, expected.err + GetParam().notice + "\n");
    EXPECT_EQ(run.traceLines, expected.traceLines);
    EXPECT_TRUE(mentions(run.traceLines, "\"op\":\"warmRestart\"")) << "the test did not end";
    // Every working file alike; standard error, kept in the directory too, differs by the notice above.
    auto files = test::stationFiles(overLibrary);
    auto expectedFiles = test::stationFiles(inProcess);
    // A result of 1 shows that the file was there in both directories. Were it missing, erasing
    // nothing would go unnoticed and the comparison below would rest on a wrong belief.
    EXPECT_EQ(files.erase("stderr.txt"), 1u);
    EXPECT_EQ(expectedFiles.erase("stderr.txt"), 1u);
    EXPECT_EQ(files, expectedFiles);
}

// The ways are tried in order: line status, then ibwait on SRQI, then serial polls. SerialPolls
// takes away the first two, so its notice has two lines, one for each step down.
INSTANTIATE_TEST_SUITE_P(
    Ways, LinuxGpibWithoutLineStatus,
    ::testing::Values(SrqWatch{"BoardWait", "no-line-status",
                               "GPIB board 0 cannot report the SRQ line: waiting for service requests with ibwait on SRQI"},
                      SrqWatch{"SerialPolls", "no-line-status,ibwait-fails",
                               "GPIB board 0 cannot report the SRQ line: waiting for service requests with ibwait on "
                               "SRQI\nGPIB board 0 cannot wait for SRQ (ibwait failed: ECAP (the board lacks the "
                               "capability)): waiting for service requests by serial polls of addresses 28, 4"}),
    test::CaseName{});

// One answer of a strict library: the bus argument and environment that bring it about, then the
// exit code, the whole of standard error and the trace text expected from the station.
struct StrictCase {
    const char* name;
    std::string bus;
    std::vector<std::string> environment; // beside QVN_LIBGPIB
    int exitCode;
    std::string err;
    const char* traced; // a trace line's text that shows where the station stopped
    friend void PrintTo(const StrictCase& c, std::ostream* out) { *out << c.name; }
};

class LinuxGpibStrictLibrary : public LinuxGpibEndToEnd, public ::testing::WithParamInterface<StrictCase> {};

// What the real library does where the stand-in used to be kinder, and the station's answer to each.
TEST_P(LinuxGpibStrictLibrary, StationAnswers) {
    const test::StationRun run = test::runStation(overLibrary, stationArgs(GetParam().bus, "9" + kFields + "s7"),
                                                  withLibrary(QVN_FAKE_LIBGPIB, GetParam().environment));
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err;
    // Compared whole and not searched, so the order of the two lines is fixed too: first the
    // failed call, then the operation at which the test stopped.
    EXPECT_EQ(run.err, GetParam().err);
    EXPECT_TRUE(mentions(run.traceLines, GetParam().traced)) << GetParam().traced;
    EXPECT_FALSE(mentions(run.traceLines, "\"op\":\"warmRestart\"")) << "the test went on";
}

// Two cases stop at the board initialisation with result 7 for different reasons, ESAC and EARG,
// so the trace alone cannot tell them apart and the message has to. The third gets as far as the
// first read, whose traced data must be empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinuxGpibStrictLibrary,
    ::testing::Values(
        StrictCase{"NotSystemController", "linux-gpib", {"QVN_FAKE_LIBGPIB_MODE=not-system-controller"}, 5,
                   "GPIB board 0: ibsic failed: ESAC (the board is not system controller)\n"
                   "Test stopped: the link to the GPIB bus is down (gpibInitBoard)\n",
                   "\"op\":\"gpibInitBoard\",\"result\":7"},
        StrictCase{"BoardNotInGpibConf", "linux-gpib:2", {}, 5,
                   "GPIB board 2: ibsic failed: EARG (bad argument)\n"
                   "Test stopped: the link to the GPIB bus is down (gpibInitBoard)\n",
                   "\"op\":\"gpibInitBoard\",\"result\":7"},
        // ibcntl holds errno (19) after EDVR: no 19 bytes of a reply that never came.
        StrictCase{"SystemCallFailedOnARead", "linux-gpib", {"QVN_FAKE_LIBGPIB_FAILURE=ibrd:1:EDVR"}, 5,
                   "GPIB board 0: ibrd at address 28 failed: EDVR (a system call failed): No such device\n"
                   "Test stopped: the link to the GPIB bus is down (gpibEnter 28)\n",
                   R"("op":"gpibEnter","addr":"28","data":"","max":16,"result":7)"}),
    test::CaseName{});

// A test set that ends its replies with its end byte and no EOI: read by the EOS byte, the whole
// test gives what it gives with EOI, and in the same time (a read left to its time-out costs 3 s).
TEST_F(LinuxGpibEndToEnd, TestSetWithoutEoiIsReadByItsEndByteInTheSameTime) {
    const std::string keys = "9" + kFields + "s7";
    // Measures real time with the steady clock of the test process, since the station itself runs
    // on a virtual clock. The time covers the whole process, start and end included.
    auto timed = [&](const fs::path& dir, const std::vector<std::string>& environment) {
        const auto start = std::chrono::steady_clock::now();
        test::StationRun run = test::runStation(dir, stationArgs("linux-gpib", keys), withLibrary(QVN_FAKE_LIBGPIB, environment));
        return std::pair{run, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
    };
    // Both runs go over linux-gpib here. The directory named inProcess serves merely as the second
    // place to work in, and its run with EOI is the reference for result and time.
    const auto [withEoi, withEoiSeconds] = timed(inProcess, {});
    test::writeFile(overLibrary / "no-eoi.json", R"({"eoi": false})");
    // The scenario is given with its full path, so it is found whatever directory the library is
    // working in.
    const auto [withoutEoi, withoutEoiSeconds] =
        timed(overLibrary, {"QVN_FAKE_LIBGPIB_SCENARIO=" + (overLibrary / "no-eoi.json").string()});
    std::cout << "whole test over linux-gpib: " << withEoiSeconds << " s with EOI, " << withoutEoiSeconds
              << " s without\n";
    EXPECT_EQ(withoutEoi.exitCode, withEoi.exitCode) << withoutEoi.err;
    EXPECT_EQ(withoutEoi.err, withEoi.err);
    EXPECT_EQ(withoutEoi.traceLines, withEoi.traceLines);
    auto files = test::stationFiles(overLibrary);
    // The scenario file lies among the station's files and has no partner in the other directory,
    // so it is taken out before the two sets are compared.
    EXPECT_EQ(files.erase("no-eoi.json"), 1u);
    EXPECT_EQ(files, test::stationFiles(inProcess));
    // The margin is half of one time-out. If the run with EOI takes 2 s, the limit is 3.5 s: a
    // single read left to its 3 s time-out gives about 5 s and fails, while ordinary differences
    // in load pass.
    EXPECT_LT(withoutEoiSeconds, withEoiSeconds + 1.5) << "a read waited for its time-out";
}

} // namespace
} // namespace qvn
