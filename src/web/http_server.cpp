#include "web/http_server.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>

namespace qvn {

namespace {

using Clock = std::chrono::steady_clock;

// The threads that answer complete requests; slow and idle clients take none of them.
constexpr unsigned AnsweringThreads = 8;
constexpr unsigned MostConnections = 4000;
constexpr int ConnectionBacklog = 1024;
// A connection's memory in the library: room for a request head well beyond the
// view's limits, so that an oversized one still reaches the view and gets its
// 431 page; only a larger one is refused by the library itself.
constexpr size_t ConnectionMemory = 64 * 1024;
// How often the time-outs and the held answers are looked at.
constexpr std::chrono::milliseconds WatchPeriod{50};

std::string addressText(const sockaddr* address) {
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (!address) return "";
    if (address->sa_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text.data(), text.size());
    else if (address->sa_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text.data(), text.size());
    return text.data();
}

MHD_Result addHeader(void* cls, MHD_ValueKind, const char* key, const char* value) {
    auto& request = *static_cast<WebRequest*>(cls);
    request.headers.emplace_back(key ? key : "", value ? value : "");
    request.headerBytes += request.headers.back().first.size() + request.headers.back().second.size() + 4;
    return MHD_YES;
}

MHD_Result addArgument(void* cls, MHD_ValueKind, const char* key, const char* value) {
    static_cast<QueryParameters*>(cls)->emplace(key ? key : "", value ? value : "");
    return MHD_YES;
}

MHD_Result queue(MHD_Connection* connection, const WebResponse& answer) {
    MHD_Response* response = MHD_create_response_from_buffer(answer.body.size(), const_cast<char*>(answer.body.data()),
                                                             MHD_RESPMEM_MUST_COPY);
    if (!response) return MHD_NO;
    if (!answer.contentType.empty()) MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.contentType.c_str());
    for (const auto& [name, value] : answer.headers) MHD_add_response_header(response, name.c_str(), value.c_str());
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
    MHD_destroy_response(response);
    return queued;
}

} // namespace

// A request from its first line to its answer: the target as sent, and the answer while it is held back.
struct HttpServer::Exchange {
    size_t targetSize = 0;
    bool headRead = false; // the handler saw the request's head
    bool answered = false;
    bool holding = false;
    WebResponse held;
};

struct HttpServer::Callbacks {
    static void* started(void*, const char* uri, MHD_Connection*) {
        return new Exchange{.targetSize = uri ? std::strlen(uri) : 0};
    }

    static void completed(void* cls, MHD_Connection* connection, void** context, MHD_RequestTerminationCode) {
        delete static_cast<Exchange*>(*context);
        *context = nullptr;
        auto& server = *static_cast<HttpServer*>(cls);
        // The next request of a kept-alive connection has the whole time again.
        std::lock_guard lock(server.mutex_);
        if (auto it = server.connections_.find(connection); it != server.connections_.end())
            it->second.deadline = Clock::now() + server.settings_.clientTimeout;
    }

    static void connection(void* cls, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode code) {
        auto& server = *static_cast<HttpServer*>(cls);
        std::lock_guard lock(server.mutex_);
        if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
            // Called before the library closes the socket: the watcher never touches a reused number.
            server.connections_.erase(connection);
            return;
        }
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        server.connections_[connection] = {info ? info->connect_fd : -1, Clock::now() + server.settings_.clientTimeout};
    }

    static MHD_Result request(void* cls, MHD_Connection* connection, const char* url, const char* method,
                              const char*, const char*, size_t* uploadSize, void** context) {
        auto& server = *static_cast<HttpServer*>(cls);
        auto* exchange = static_cast<Exchange*>(*context);
        if (!exchange) return MHD_NO;
        // The view takes no bodies: whatever comes is read and dropped.
        if (*uploadSize > 0) {
            *uploadSize = 0;
            return MHD_YES;
        }
        if (exchange->answered) return MHD_YES;
        // An answer queued on the head's call closes the connection after it: a
        // GET or HEAD is answered once its request has fully arrived, so the
        // connection stays open for the next (pipelined) request. Any other
        // method is refused at once, its body unread.
        const std::string_view verb = method ? method : "";
        if (!exchange->headRead && (verb == "GET" || verb == "HEAD")) {
            exchange->headRead = true;
            return MHD_YES;
        }
        if (exchange->holding) {
            exchange->answered = true;
            return queue(connection, exchange->held); // back from being held
        }
        WebRequest request;
        request.method = method ? method : "";
        request.path = url ? url : "";
        request.targetSize = exchange->targetSize;
        MHD_get_connection_values(connection, MHD_HEADER_KIND, addHeader, &request);
        MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, addArgument, &request.query);
        if (const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS))
            request.peer = addressText(info->client_addr);
        WebResponse answer;
        try {
            answer = server.answer_(request);
        } catch (const std::exception& e) {
            // Nothing may leave into the library's C: the connection just ends.
            std::cerr << "qvn-station serve: " << request.path << ": " << e.what() << "\n";
            return MHD_NO;
        }
        if (answer.delay.count() > 0) {
            std::lock_guard lock(server.mutex_);
            if (!server.stopping_) {
                server.held_.emplace(Clock::now() + answer.delay, connection);
                exchange->holding = true;
                exchange->held = std::move(answer);
                MHD_suspend_connection(connection);
                return MHD_YES;
            }
        }
        exchange->answered = true;
        return queue(connection, answer);
    }
};

HttpServer::HttpServer(Answer answer, HttpServerSettings settings)
    : answer_(std::move(answer)), settings_(std::move(settings)) {}

HttpServer::~HttpServer() {
    if (daemon_) MHD_stop_daemon(daemon_);
    else if (listenSocket_ >= 0) ::close(listenSocket_);
}

int HttpServer::bind(const ListenAddress& address) {
    const std::string where = address.host + ":" + std::to_string(address.port);
    const auto failed = [&](const std::string& why) { return std::runtime_error("cannot listen on " + where + " (" + why + ")"); };
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (const int error = ::getaddrinfo(address.host.c_str(), std::to_string(address.port).c_str(), &hints, &found))
        throw failed(::gai_strerror(error));
    int lastError = 0;
    for (addrinfo* a = found; a && listenSocket_ < 0; a = a->ai_next) {
        const int sock = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (sock < 0) {
            lastError = errno;
            continue;
        }
        // Only a quick restart's TIME_WAIT may be reused; the port is never shared with a second server.
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(sock, a->ai_addr, a->ai_addrlen) == 0 && ::listen(sock, ConnectionBacklog) == 0) {
            listenSocket_ = sock;
        } else {
            lastError = errno;
            ::close(sock);
        }
    }
    ::freeaddrinfo(found);
    if (listenSocket_ < 0) throw failed(std::strerror(lastError));
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    ::getsockname(listenSocket_, reinterpret_cast<sockaddr*>(&bound), &length);
    return ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                             : reinterpret_cast<sockaddr_in&>(bound).sin_port);
}

bool HttpServer::run() {
    const bool tls = !settings_.tlsCertificate.empty();
    // Every open connection is a file: as many as the system lets this process have.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    const unsigned connectionLimit =
        static_cast<unsigned>(std::min<rlim_t>(MostConnections, files.rlim_cur > 64 ? files.rlim_cur - 64 : 16));
    const auto timeoutSeconds =
        static_cast<unsigned>(std::chrono::ceil<std::chrono::seconds>(settings_.clientTimeout).count());
    std::vector<MHD_OptionItem> options{
        {MHD_OPTION_LISTEN_SOCKET, listenSocket_, nullptr},
        {MHD_OPTION_THREAD_POOL_SIZE, AnsweringThreads, nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, connectionLimit, nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, ConnectionsPerClient, nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, timeoutSeconds, nullptr},
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<intptr_t>(ConnectionMemory), nullptr},
        {MHD_OPTION_URI_LOG_CALLBACK, reinterpret_cast<intptr_t>(&Callbacks::started), this},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&Callbacks::completed), this},
        {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&Callbacks::connection), this},
    };
    if (tls) {
        options.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char*>(settings_.tlsCertificate.c_str())});
        options.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char*>(settings_.tlsKey.c_str())});
    }
    options.push_back({MHD_OPTION_END, 0, nullptr});
    const unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | (tls ? MHD_USE_TLS : 0);
    daemon_ = MHD_start_daemon(flags, 0, nullptr, nullptr, &Callbacks::request, this, MHD_OPTION_ARRAY, options.data(),
                               MHD_OPTION_END);
    if (!daemon_) {
        std::cerr << "qvn-station serve: cannot start serving"
                  << (tls ? " (is the certificate and its key a matching pair of PEM files?)" : "") << "\n";
        return false;
    }
    watch();
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
    listenSocket_ = -1; // closed with the daemon
    return true;
}

void HttpServer::watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        changed_.wait_for(lock, WatchPeriod);
        const auto now = Clock::now();
        // A request past its time ends here: the library sees its socket shut and closes it.
        for (auto& [connection, tracked] : connections_)
            if (tracked.deadline <= now && tracked.socket >= 0) {
                ::shutdown(tracked.socket, SHUT_RDWR);
                tracked.deadline = Clock::time_point::max();
            }
        while (!held_.empty() && (held_.begin()->first <= now || stopping_)) {
            MHD_resume_connection(held_.begin()->second);
            held_.erase(held_.begin());
        }
    }
    for (const auto& [due, connection] : held_) MHD_resume_connection(connection);
    held_.clear();
}

void HttpServer::stop() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
}

} // namespace qvn
