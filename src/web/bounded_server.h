#pragma once
// The HTTP server with every connection held to limits a slow or oversized
// client cannot stretch: each request, from its first byte to the last byte
// of its answer, has to be done within the client time-out, and no request
// may send more than RequestHeadLimit bytes (the web view takes no bodies).
#include <httplib.h>

#include <chrono>
#include <cstddef>

namespace qvn {

inline constexpr size_t RequestHeadLimit = 32 * 1024;

class BoundedServer : public httplib::Server {
public:
    explicit BoundedServer(std::chrono::milliseconds clientTimeout);

    // After a bind: room for many connections arriving at once (the library
    // asks for 5, and a refused SYN costs the client a second).
    void widenBacklog();

private:
    bool process_and_close_socket(socket_t sock) override;

    std::chrono::milliseconds clientTimeout_;
};

} // namespace qvn
