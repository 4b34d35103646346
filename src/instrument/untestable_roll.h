#pragma once
// The audio test set could not measure the roll, and the operator has been told
// so: the run cannot go on. Thrown by rejectRoll; the shell ends the program.
#include <stdexcept>
#include <string>

namespace qvn {

class UntestableRoll : public std::runtime_error {
public:
    // command: the measurement the test set could not make of the roll.
    explicit UntestableRoll(std::string command)
        : std::runtime_error("the audio test set could not measure the roll (" + command + ")"),
          command_(std::move(command)) {}
    const std::string& command() const { return command_; }

private:
    std::string command_;
};

} // namespace qvn
