// The stand-in linux-gpib user library: board 0 with the simulated audio test
// set (28) and transport (4) on it, in the process that loads it. Measurement
// time passes with the polls that find no service request (the SRQ line by
// iblines, the board's ibwait, or serial polls of the audio test set), as in
// qvn-benchsim, so a test takes the same station time as on --bus=sim.
//
// As strict as the real library where the station relies on it: gpib.conf
// defines minors 0 (the bench) and 1 (a board that is not there: ENEB); any
// other board index is no descriptor (EARG). A read ends with END only on EOI
// or on the descriptor's EOS byte (REOS); a device that has nothing more to send
// keeps the read waiting for the descriptor's time-out (real time). A serial
// poll of an address without a device waits the serial-poll time-out (1 s) and
// fails with EABO. After EDVR, ibcntl holds errno.
//
// QVN_FAKE_LIBGPIB_FAILURE=CALL:N:ERROR (e.g. "ibwrt:5:EBUS") makes the N-th
// call of CALL, counted from the load, fail with ERR in ibsta and that iberr.
// QVN_FAKE_LIBGPIB_MODE, words separated by commas:
//   no-line-status         iblines leaves ValidSRQ clear (drivers without line_status)
//   ibwait-fails           ibwait on the board fails with ECAP
//   not-system-controller  ibsic fails with ESAC
// QVN_FAKE_LIBGPIB_SCENARIO=FILE: the bench's scenario (as --bus=sim:FILE), e.g. {"eoi": false}.
#include "instrument/measurement_lengths.h"
#include "platform/gpib/linux_gpib/ni488.h"
#include "results/working_file_names.h"
#include "sim/bench_clock.h"
#include "sim/simulated_bench.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace qvn;
using namespace qvn::ni488;

constexpr int kBench = 0;
constexpr int kAbsentBoard = 1; // in gpib.conf, but no board answers there
constexpr int kFirstDeviceDescriptor = 16; // below: board descriptors
constexpr std::chrono::milliseconds kSerialPollTimeout{1000};

struct Failure {
    std::string call;
    int nth = 0;
    int iberr = 0;
};

std::optional<Failure> failureFromEnvironment() {
    const char* text = std::getenv("QVN_FAKE_LIBGPIB_FAILURE");
    if (!text) return std::nullopt;
    std::string request = text;
    size_t first = request.find(':'), second = request.rfind(':');
    if (first == std::string::npos || second == first) return std::nullopt;
    std::optional<int> code = errorNamed(request.substr(second + 1));
    if (!code) return std::nullopt;
    return Failure{request.substr(0, first), std::atoi(request.substr(first + 1, second - first - 1).c_str()), *code};
}

bool modeAsked(std::string_view word) {
    const char* text = std::getenv("QVN_FAKE_LIBGPIB_MODE");
    if (!text) return false;
    std::string_view words = text;
    for (size_t start = 0; start <= words.size();) {
        const size_t comma = std::min(words.find(',', start), words.size());
        if (words.substr(start, comma - start) == word) return true;
        start = comma + 1;
    }
    return false;
}

sim::Scenario scenarioFromEnvironment() {
    const char* path = std::getenv("QVN_FAKE_LIBGPIB_SCENARIO");
    return path ? sim::loadScenario(path) : sim::Scenario{};
}

// The wait of a time-out code: 10 us for 1, then about three times longer a step, 1000 s for 17.
std::chrono::microseconds timeoutOf(int code) {
    static constexpr long kMicroseconds[] = {0,       10,       30,       100,       300,       1000,
                                             3000,    10000,    30000,    100000,    300000,    1000000,
                                             3000000, 10000000, 30000000, 100000000, 300000000, 1000000000};
    return std::chrono::microseconds(code > TNONE && code <= T1000s ? kMicroseconds[code] : kMicroseconds[T1000s]);
}

struct Device {
    int address = 0;
    int timeout = T3s;
    int endOfString = 0; // REOS and BIN with the byte, as ibdev took it
};

struct Bench {
    sim::SimulatedBench devices{scenarioFromEnvironment(),
                                sim::rollsFromStationDirectory(std::filesystem::current_path())};
    // The station runs in its directory, where it keeps its measurement lengths.
    sim::BenchClock clock{sim::BenchClock::Mode::CountingPolls,
                          [lengths = (std::filesystem::current_path() / files::MeasurementLengths).string()](
                              std::string_view command) { return shortestMeasurementMs(lengths, command); }};
    std::map<int, Device> descriptors; // device descriptor -> its device
    std::map<int, std::string> said;   // what a device has still to send of its reply, end byte included
    std::optional<Failure> failure = failureFromEnvironment();
    std::map<std::string, int> calls;
    bool lineStatus = !modeAsked("no-line-status");
    bool boardWait = !modeAsked("ibwait-fails");
    bool systemController = !modeAsked("not-system-controller");
};

Bench& bench() {
    static Bench theBench;
    return theBench;
}

thread_local int lastError = 0;
thread_local long lastCount = 0;

int fail(int iberr, int extra = 0) {
    lastError = iberr;
    return ERR | extra;
}

int done(int extra = 0) { return CMPL | extra; }

// True when the scenario of the test wants this call to fail.
bool injected(const char* call) {
    Bench& b = bench();
    int n = ++b.calls[call];
    if (!b.failure || b.failure->call != call || b.failure->nth != n) return false;
    lastError = b.failure->iberr;
    // A failed system call leaves its errno in ibcntl: the board was unplugged.
    if (lastError == EDVR) lastCount = ENODEV;
    return true;
}

// 0 for the bench's board; else the ibsta of the failure the real library gives that index.
int boardProblem(int ud) {
    if (ud == kBench) return 0;
    return fail(ud == kAbsentBoard ? ENEB : EARG);
}

Device* deviceOf(int ud) {
    auto found = bench().descriptors.find(ud);
    return found == bench().descriptors.end() ? nullptr : &found->second;
}

// A poll that found the audio test set asking for service ends the station's wait; one that found none costs
// the station its pause.
void polled(bool requested) {
    if (requested) bench().clock.waitOver();
    else bench().clock.pollFoundNothing();
}

} // namespace

extern "C" {

int ibdev(int boardIndex, int pad, int, int timeout, int, int eos) {
    if (injected("ibdev")) return -1;
    if (boardProblem(boardIndex)) return -1;
    Bench& b = bench();
    int ud = kFirstDeviceDescriptor + static_cast<int>(b.descriptors.size());
    b.descriptors[ud] = Device{.address = pad, .timeout = timeout, .endOfString = eos};
    return ud;
}

int ibwrt(int ud, const void* buffer, long count) {
    lastCount = 0;
    if (injected("ibwrt")) return ERR;
    Device* device = deviceOf(ud);
    if (!device) return fail(EDVR);
    Bench& b = bench();
    b.clock.commandWritten(std::string_view(static_cast<const char*>(buffer), static_cast<size_t>(count)));
    // Addressing a device to listen puts it in remote state.
    if (!b.devices.setRemote(device->address, true)) return fail(ENOL);
    b.devices.write(device->address, std::string_view(static_cast<const char*>(buffer), static_cast<size_t>(count)),
                    b.clock.nowMs());
    lastCount = count;
    return done();
}

int ibrd(int ud, void* buffer, long count) {
    lastCount = 0;
    if (injected("ibrd")) return ERR;
    Device* device = deviceOf(ud);
    if (!device) return fail(EDVR);
    Bench& b = bench();
    const bool eoi = b.devices.scenario().eoi;
    std::string& rest = b.said[device->address];
    if (rest.empty()) {
        rest = b.devices.read(device->address).value_or("");
        if (!rest.empty() && !eoi) rest += sim::AudioTestSet::kReplyEnd;
    }
    const bool endsAtByte = (device->endOfString & REOS) != 0;
    const char endByte = static_cast<char>(device->endOfString & 0xFF);
    auto* into = static_cast<char*>(buffer);
    size_t taken = 0;
    bool end = false;
    while (taken < static_cast<size_t>(count) && taken < rest.size() && !end) {
        into[taken] = rest[taken];
        end = endsAtByte && rest[taken] == endByte;
        ++taken;
    }
    rest.erase(0, taken);
    lastCount = static_cast<long>(taken);
    // EOI comes with the last byte of a reply from a device that sends it.
    end = end || (eoi && taken > 0 && rest.empty());
    if (end) return done(END);
    if (taken == static_cast<size_t>(count)) return done();
    // Nothing more comes and no end was seen: the read waits for its time-out.
    std::this_thread::sleep_for(timeoutOf(device->timeout));
    return fail(EABO, TIMO);
}

int ibrsp(int ud, char* status) {
    if (injected("ibrsp")) return ERR;
    Device* device = deviceOf(ud);
    if (!device) return fail(EDVR);
    std::optional<uint8_t> byte = bench().devices.serialPoll(device->address, bench().clock.nowMs());
    if (!byte) {
        std::this_thread::sleep_for(kSerialPollTimeout);
        return fail(EABO, TIMO);
    }
    if (device->address == sim::SimulatedBench::kAudioTestSetAddress) polled((*byte & RequestingService) != 0);
    *status = static_cast<char>(*byte);
    return done();
}

int ibclr(int ud) {
    if (injected("ibclr")) return ERR;
    Device* device = deviceOf(ud);
    if (!device) return fail(EDVR);
    bench().said.erase(device->address);
    return bench().devices.clear(device->address) ? done() : fail(ENOL);
}

int ibloc(int ud) {
    if (injected("ibloc")) return ERR;
    Device* device = deviceOf(ud);
    if (!device) return fail(EDVR);
    return bench().devices.setRemote(device->address, false) ? done() : fail(ENOL);
}

int ibsre(int ud, int) {
    if (injected("ibsre")) return ERR;
    if (int problem = boardProblem(ud)) return problem;
    return bench().systemController ? done() : fail(ESAC);
}

int ibsic(int ud) {
    if (injected("ibsic")) return ERR;
    if (int problem = boardProblem(ud)) return problem;
    if (!bench().systemController) return fail(ESAC);
    // A pulse on the IFC line: the devices keep their state; the roll on the transport is the new test's.
    bench().devices.takeRollOnTransport();
    return done(CIC);
}

int iblines(int ud, short* lines) {
    if (injected("iblines")) return ERR;
    if (int problem = boardProblem(ud)) return problem;
    Bench& b = bench();
    if (!b.lineStatus) {
        *lines = 0; // the driver has no line status: no line is valid
        return done();
    }
    bool requested = b.devices.serviceRequested(b.clock.nowMs());
    polled(requested);
    *lines = static_cast<short>(ValidSRQ | (requested ? BusSRQ : 0));
    return done();
}

// On the board alone, the one use the station has for it: until SRQ or the board's time-out. The
// time-out passes at once, as the station's clock is the one that counts.
int ibwait(int ud, int mask) {
    if (injected("ibwait")) return ERR;
    if (int problem = boardProblem(ud)) return problem;
    Bench& b = bench();
    if (!b.boardWait) return fail(ECAP);
    const bool requested = (mask & SRQI) && b.devices.serviceRequested(b.clock.nowMs());
    polled(requested);
    return done(requested ? SRQI : TIMO);
}

int ibtmo(int ud, int timeout) {
    if (injected("ibtmo")) return ERR;
    if (Device* device = deviceOf(ud)) {
        device->timeout = timeout;
        return done();
    }
    if (int problem = boardProblem(ud)) return problem;
    return done();
}

int ibonl(int, int) { return done(); }

int ThreadIberr() { return lastError; }

long ThreadIbcntl() { return lastCount; }

} // extern "C"
