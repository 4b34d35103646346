#pragma once
// Reading a file from a directory others can write to: a FIFO, a device or a
// link to one in its place must neither hold the program up nor fill its
// memory. Only a regular file of a bounded size is read.
#include "platform/files/file_replacement.h"

#include <cstddef>
#include <optional>
#include <string>

namespace qvn {

inline constexpr size_t OneMiB = size_t{1} << 20;

// The bytes of a file, or why there are none.
struct RegularFileRead {
    std::optional<std::string> content;
    ReplaceStep step = ReplaceStep::Done; // OpenSource when it was refused or not opened, ReadSource when a read failed
    int error = 0;       // the errno of a failed open or read (ENOENT: not there), 0 for a refusal
    std::string problem; // "No such file or directory", "it is a FIFO, not a regular file",
                         // "it is larger than 1 MiB": set when content is not
};

// Reads `name` whole when it is a regular file (symbolic links followed) of at
// most maxBytes. Anything else is refused without reading it; a FIFO swapped
// in between the look and the open does not block (O_NONBLOCK).
RegularFileRead readRegularFile(const std::string& name, size_t maxBytes, const FileIo& io = FileIo::system());

// "a FIFO", "a directory", "a character device", ...: the kind of a file that is not a regular one.
std::string fileKindText(unsigned mode);

// "1 MiB", "16 MiB", "512 bytes".
std::string sizeText(size_t bytes);

} // namespace qvn
