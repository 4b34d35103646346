#pragma once
// The file a person names for a program's output (`--out=FILE`). A regular
// file, or a name not yet taken, gets the output whole or not at all: it is
// written beside the file and renamed over it when complete. A character
// device, a FIFO or a terminal is written through, as a stream, and stays what
// it is, and so is /dev/stdout (or /dev/fd/N) whatever it stands for. A
// symbolic link is followed to what it leads to and stays a link.
// Nothing but a regular file is ever renamed over; a directory, a block device
// or a socket is refused.
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace qvn {

class OutputFile {
public:
    // Looks at what `name` leads to and opens it for writing; problem() says
    // why not ("cannot create /nonexistent/x.csv: No such file or directory").
    explicit OutputFile(std::string name);
    ~OutputFile(); // what was not committed is removed, the target left as it was
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // True when the output goes through a device or FIFO rather than into a file.
    bool streams() const { return streams_; }
    // The reason of the first failure, naming the file and the system's words.
    const std::string& problem() const { return problem_; }

    // Appends bytes; false (with problem()) when they cannot all be written.
    bool write(std::string_view bytes);
    // Completes the output: a file is synced and renamed over its target, a
    // stream closed. False with problem() when it could not be done; a
    // target that is no longer a regular file is then left alone.
    bool commit();

private:
    void fail(const std::string& what, int error);
    void removeTemporary();

    std::string name_;      // as given
    std::string target_;    // where its links lead
    std::string temporary_; // beside target_, for a file
    bool streams_ = false;
    int fd_ = -1;
    std::string problem_;
};

// Whether an OutputFile of this name would write through a device, a FIFO or a
// descriptor (/dev/stdout) rather than make or replace a file.
bool outputStreams(const std::string& name);

// An output stream's buffer over an OutputFile, for writers that take an std::ostream.
class OutputFileBuffer : public std::streambuf {
public:
    OutputFileBuffer(OutputFile& file, size_t size);

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool drain();

    OutputFile& file_;
    std::vector<char> buffer_;
};

} // namespace qvn
