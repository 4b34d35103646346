/*
 * Runs the command through popen's shell and gathers its output in blocks until fread returns
 * zero; the exit status is dropped.
 */
#include "support/command_output.h"

#include <cstdio>

namespace qvn::testing {

std::string commandOutput(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}

} // namespace qvn::testing
