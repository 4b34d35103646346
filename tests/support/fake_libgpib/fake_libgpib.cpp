// The stand-in linux-gpib user library: board 0 with the simulated audio test
// set (28) and transport (4) on it, in the process that loads it. Measurement
// time passes with the SRQ line polls that find no request, as in qvn-benchsim,
// so a test takes the same station time as on --bus=sim.
//
// QVN_FAKE_LIBGPIB_FAILURE=CALL:N:ERROR (e.g. "ibwrt:5:EBUS") makes the N-th
// call of CALL, counted from the load, fail with ERR in ibsta and that iberr.
#include "instrument/measurement_lengths.h"
#include "platform/gpib/linux_gpib/ni488.h"
#include "results/working_file_names.h"
#include "sim/bench_clock.h"
#include "sim/simulated_bench.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace {

using namespace qvn;
using namespace qvn::ni488;

constexpr int kBoard = 0;
constexpr int kFirstDeviceDescriptor = 16; // below: board descriptors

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

struct Bench {
    sim::SimulatedBench devices{sim::Scenario{}, sim::rollsFromStationDirectory(std::filesystem::current_path())};
    // The station runs in its directory, where it keeps its measurement lengths.
    sim::BenchClock clock{sim::BenchClock::Mode::CountingPolls,
                          [lengths = (std::filesystem::current_path() / files::MeasurementLengths).string()](
                              std::string_view command) { return shortestMeasurementMs(lengths, command); }};
    std::map<int, int> addressOf;    // device descriptor -> primary address
    std::map<int, std::string> said; // what a device has still to send of its reply
    std::optional<Failure> failure = failureFromEnvironment();
    std::map<std::string, int> calls;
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

std::optional<int> deviceAddress(int ud) {
    auto found = bench().addressOf.find(ud);
    if (found == bench().addressOf.end()) return std::nullopt;
    return found->second;
}

} // namespace

extern "C" {

int ibdev(int boardIndex, int pad, int, int, int, int) {
    if (injected("ibdev")) return -1;
    if (boardIndex != kBoard) {
        lastError = ENEB;
        return -1;
    }
    Bench& b = bench();
    int ud = kFirstDeviceDescriptor + static_cast<int>(b.addressOf.size());
    b.addressOf[ud] = pad;
    return ud;
}

int ibwrt(int ud, const void* buffer, long count) {
    lastCount = 0;
    if (injected("ibwrt")) return ERR;
    auto address = deviceAddress(ud);
    if (!address) return fail(EDVR);
    Bench& b = bench();
    b.clock.commandWritten(std::string_view(static_cast<const char*>(buffer), static_cast<size_t>(count)));
    // Addressing a device to listen puts it in remote state.
    if (!b.devices.setRemote(*address, true)) return fail(ENOL);
    b.devices.write(*address, std::string_view(static_cast<const char*>(buffer), static_cast<size_t>(count)),
                    b.clock.nowMs());
    lastCount = count;
    return done();
}

int ibrd(int ud, void* buffer, long count) {
    lastCount = 0;
    if (injected("ibrd")) return ERR;
    auto address = deviceAddress(ud);
    if (!address) return fail(EDVR);
    Bench& b = bench();
    std::string& rest = b.said[*address];
    if (rest.empty()) rest = b.devices.read(*address).value_or("");
    // A device with nothing to say never sends the byte with EOI.
    if (rest.empty()) return fail(EABO, TIMO);
    size_t taken = std::min(rest.size(), static_cast<size_t>(count));
    std::memcpy(buffer, rest.data(), taken);
    rest.erase(0, taken);
    lastCount = static_cast<long>(taken);
    return done(rest.empty() ? END : 0);
}

int ibrsp(int ud, char* status) {
    if (injected("ibrsp")) return ERR;
    auto address = deviceAddress(ud);
    if (!address) return fail(EDVR);
    std::optional<uint8_t> byte = bench().devices.serialPoll(*address, bench().clock.nowMs());
    if (!byte) return fail(EABO, TIMO);
    *status = static_cast<char>(*byte);
    return done();
}

int ibclr(int ud) {
    if (injected("ibclr")) return ERR;
    auto address = deviceAddress(ud);
    if (!address) return fail(EDVR);
    bench().said.erase(*address);
    return bench().devices.clear(*address) ? done() : fail(ENOL);
}

int ibloc(int ud) {
    if (injected("ibloc")) return ERR;
    auto address = deviceAddress(ud);
    if (!address) return fail(EDVR);
    return bench().devices.setRemote(*address, false) ? done() : fail(ENOL);
}

int ibsre(int ud, int) {
    if (injected("ibsre")) return ERR;
    return ud == kBoard ? done() : fail(ENEB);
}

int ibsic(int ud) {
    if (injected("ibsic")) return ERR;
    if (ud != kBoard) return fail(ENEB);
    // A pulse on the IFC line: the devices keep their state; the roll on the transport is the new test's.
    bench().devices.takeRollOnTransport();
    return done(CIC);
}

int iblines(int ud, short* lines) {
    if (injected("iblines")) return ERR;
    if (ud != kBoard) return fail(ENEB);
    Bench& b = bench();
    bool requested = b.devices.serviceRequested(b.clock.nowMs());
    if (requested) b.clock.waitOver();
    else b.clock.pollFoundNothing();
    *lines = static_cast<short>(ValidSRQ | (requested ? BusSRQ : 0));
    return done();
}

int ibtmo(int, int) { return injected("ibtmo") ? ERR : done(); }

int ibonl(int, int) { return done(); }

int ThreadIberr() { return lastError; }

long ThreadIbcntl() { return lastCount; }

} // extern "C"
