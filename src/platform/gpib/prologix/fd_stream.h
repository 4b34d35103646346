#pragma once
// A ByteStream over a file descriptor (a connected socket or an open tty); closes it.
#include "platform/gpib/prologix/byte_stream.h"

namespace qvn::prologix {

class FdStream final : public ByteStream {
public:
    enum class Kind { Socket, Terminal };

    FdStream(int fd, Kind kind, std::string name);
    ~FdStream() override;
    FdStream(const FdStream&) = delete;
    FdStream& operator=(const FdStream&) = delete;

    bool writeAll(std::string_view bytes) override;
    ReadStatus readSome(std::string& into, std::chrono::milliseconds timeout) override;
    bool discardPending() override;
    const std::string& name() const override { return name_; }
    int fd() const { return fd_; }

private:
    int fd_;
    Kind kind_;
    std::string name_;
};

} // namespace qvn::prologix
