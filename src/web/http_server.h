#pragma once
// The HTTP server under the view, on libmicrohttpd's event loop: a
// connection is a small state on an epoll thread until its request has
// fully arrived, so clients that send slowly or nothing at all hold no
// thread; only a complete request is answered, on one of a few threads.
// Each client address may hold a few connections at a time, and every
// request has the client time-out from its first byte (or from the end of
// the previous answer on a kept-alive connection) to the end of its answer.
#include "web/listen_address.h"
#include "web/web_exchange.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct MHD_Connection;
struct MHD_Daemon;

namespace qvn {

inline constexpr unsigned ConnectionsPerClient = 32;

struct HttpServerSettings {
    std::chrono::milliseconds clientTimeout{10000};
    // PEM text of the certificate (chain) and its key; both empty: plain HTTP.
    std::string tlsCertificate;
    std::string tlsKey;
};

class HttpServer {
public:
    using Answer = std::function<WebResponse(WebRequest&)>;

    HttpServer(Answer answer, HttpServerSettings settings);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // The port it listens on (the one picked for port 0); throws std::runtime_error when it cannot.
    int bind(const ListenAddress& address);
    // Serves until stop(); false when it could not start (the reason on standard error).
    bool run();
    void stop();

    // The library's callbacks, with the server as their first argument.
    struct Callbacks;

private:
    struct Exchange;
    struct Tracked {
        int socket = -1;
        std::chrono::steady_clock::time_point deadline;
    };

    void watch();

    Answer answer_;
    HttpServerSettings settings_;
    int listenSocket_ = -1;
    MHD_Daemon* daemon_ = nullptr;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    std::map<MHD_Connection*, Tracked> connections_;
    std::multimap<std::chrono::steady_clock::time_point, MHD_Connection*> held_;
};

} // namespace qvn
