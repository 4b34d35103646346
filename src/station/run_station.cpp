/*
 * Runs the station from taking its lock to its end, and replaces the process with a fresh one for
 * a warm restart. The way startUp ends decides the path: a normal return ends the run, a
 * ProgramExit is recorded and passed on, and WarmRestartRequested gathers the state to carry over.
 * That state is taken while the station still exists, and the new program is started only after
 * the station has been destroyed.
 */
#include "station/run_station.h"

#include "core/show_picture.h"
#include "platform/program_exit.h"
#include "platform/keyboard/key_script.h"
#include "platform/restart/carried_keys.h"
#include "platform/restart/warm_restart.h"
#include "shell/start_up.h"
#include "station/build_station.h"
#include "station/station_lock.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace qvn {

namespace {

// Reads the bytes unchanged. An empty file only sets the stream's fail bit, and str() then gives
// an empty script.
std::string readKeyFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::invalid_argument("cannot read key file " + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A restarted run reads on where the script stopped; a first run reads --keys, then --keys-file.
std::string keyScriptOf(const StationOptions& options) {
    // --keys and --keys-file are ignored after a restart, or the script would be typed again from
    // its beginning.
    if (options.restarted) return options.resumeKeysFd < 0 ? std::string() : takeCarriedKeys(options.resumeKeysFd);
    std::string script = options.keys;
    if (!options.keysFile.empty()) script += readKeyFile(options.keysFile);
    return script;
}

RestartState restartState(Station& station) {
    RestartState state;
    const std::string unreadKeys = formatKeyScript(station.keys().remaining());
    // With no keys left no descriptor is made, and the field keeps its default.
    if (!unreadKeys.empty()) state.unreadKeysFd = carryKeys(unreadKeys);
    state.clockMs = station.nowMs();
    state.dumpNumber = station.dumpCount();
    // Start time is the present time less the whole seconds run: at wall time 10000 with 125900 ms
    // on the clock it is 10000 - 125 = 9875.
    state.wallTimeAtStart = static_cast<long long>(station.wallTime()) -
                            static_cast<long long>(station.nowMs() / 1000);
    return state;
}

} // namespace

ExitCode runStation(const StationOptions& options, const StationEnvironment& environment) {
    // Before anything is opened or written: a second station here changes nothing. A directory
    // that is no station's gets no lock left behind in it.
    const StationLock lock = StationLock::take(".", environment.handedOnLock, stationFilesHere());
    // Declared outside the block because it is needed after the station, which lives only inside
    // it, is gone.
    std::vector<std::string> restartArgs;
    {
        auto station = buildStation(options, environment, keyScriptOf(options));
        EventLog& events = station->events();
        events.record("start", {{"pid", ::getpid()}, {"bus", options.bus}, {"restarted", options.restarted}});
        try {
            startUp(*station);
            events.record("end", {{"exit_code", static_cast<int>(ExitCode::EndedByOperator)}}, EventSync::Now);
            return ExitCode::EndedByOperator;
        } catch (const WarmRestartRequested&) {
            events.record("end", {{"exit_code", static_cast<int>(ExitCode::Completed)}, {"reason", "warm restart"}},
                          EventSync::Now);
            try {
                // Needs the living station, as the unread keys, clock and dump number are read
                // from it.
                restartArgs = restartArguments(options.argv, restartState(*station));
            } catch (const std::runtime_error& e) {
                throw ProgramExit(ExitCode::WarmRestartFailed, std::string("warm restart failed: ") + e.what());
            }
        } catch (const ProgramExit& exit) {
            events.record("end", {{"exit_code", exit.code()}, {"reason", exit.message()}}, EventSync::Now);
            throw;
        }
    }
    // Replacing the process discards whatever is still buffered, so output is flushed first.
    std::cout.flush();
    lock.handOnAcrossRestart();
    // Control comes back here only if the program could not be replaced, and the returned text
    // then says why.
    std::cerr << reexecute(restartArgs) << "\n";
    return ExitCode::WarmRestartFailed;
}

} // namespace qvn
