#pragma once
// A working file the station cannot go on without could not be read or
// written: what failed and on which file. The shell decides what becomes of
// the program.
#include <stdexcept>
#include <string>

namespace qvn {

class WorkingFileFailure : public std::runtime_error {
public:
    enum class Kind {
        NotOpened,  // it could not be read
        NotCreated, // it could not be written
    };

    WorkingFileFailure(Kind kind, std::string fileName)
        : std::runtime_error((kind == Kind::NotOpened ? "cannot open " : "cannot create ") + fileName), kind_(kind),
          fileName_(std::move(fileName)) {}

    Kind kind() const { return kind_; }
    // As the station names it: relative to the station directory, or the path it was given.
    const std::string& fileName() const { return fileName_; }

private:
    Kind kind_;
    std::string fileName_;
};

} // namespace qvn
