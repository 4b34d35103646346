/*
 * Builds the command line for a warm restart and replaces the running process with it.
 * restartArguments drops what an earlier start left behind and appends the current state;
 * reexecute passes the list to exec.
 */
#include "platform/restart/warm_restart.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace qvn {

namespace {

bool isCarriedOption(const std::string& arg) {
    // Matched as prefixes, so "--resume-" covers all four state options appended below and
    // repeated restarts do not pile them up.
    for (const char* prefix : {"--keys=", "--keys-file=", "--resume-", "--restarted", "--start-time="})
        if (arg.rfind(prefix, 0) == 0) return true;
    return false;
}

} // namespace

std::vector<std::string> restartArguments(const std::vector<std::string>& original, const RestartState& state) {
    std::vector<std::string> args;
    for (size_t i = 0; i < original.size(); ++i) {
        const std::string& arg = original[i];
        // Index 0 is the program name, kept whatever it looks like.
        if (i > 0 && isCarriedOption(arg)) continue;
        // The separated form "--keys TEXT" takes the next argument with it.
        if (i > 0 && (arg == "--keys" || arg == "--keys-file" || arg == "--start-time")) {
            ++i;
            continue;
        }
        args.push_back(arg);
    }
    args.push_back("--restarted");
    if (state.unreadKeysFd >= 0) args.push_back("--resume-keys-fd=" + std::to_string(state.unreadKeysFd));
    args.push_back("--resume-clock-ms=" + std::to_string(state.clockMs));
    args.push_back("--resume-dump=" + std::to_string(state.dumpNumber));
    args.push_back("--resume-wall-time=" + std::to_string(state.wallTimeAtStart));
    return args;
}

std::string reexecute(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // The pointers borrow the strings of `arguments`, so no copy is made; execv needs the closing
    // null pointer.
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv("/proc/self/exe", argv.data());
    return std::string("warm restart failed: ") + std::strerror(errno);
}

} // namespace qvn
