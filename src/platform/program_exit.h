#pragma once
// Ending the program from deep inside (a file that cannot be created, key 7,
// an exhausted key script) goes through this one exception, caught by stationMain,
// so every open file is closed on the way out and tests can observe the code.
#include "platform/exit_code.h"

#include <stdexcept>
#include <string>

namespace qvn {

class ProgramExit : public std::exception {
public:
    explicit ProgramExit(ExitCode code, std::string message = {}) : code_(code), message_(std::move(message)) {}
    // The process's exit status.
    int code() const { return static_cast<int>(code_); }
    // Printed on standard error by stationMain when not empty.
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    ExitCode code_;
    std::string message_;
};

// Thrown by warmRestart: runStation re-executes the program once everything is unwound.
class WarmRestartRequested : public std::exception {
public:
    const char* what() const noexcept override { return "warm restart"; }
};

} // namespace qvn
