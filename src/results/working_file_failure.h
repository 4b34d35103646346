#pragma once
// A working file the station needs and cannot open or replace, as a typed
// error that names the file: the shell and the composition root decide what
// it means for the program.
#include <stdexcept>
#include <string>

namespace qvn {

struct WorkingFileFailure : std::runtime_error {
    enum class Kind { NotOpened, NotCreated };

    WorkingFileFailure(Kind kind, std::string file)
        : std::runtime_error((kind == Kind::NotOpened ? "cannot open " : "cannot create ") + file), kind(kind),
          file(std::move(file)) {}

    Kind kind;
    std::string file;
};

} // namespace qvn
