#pragma once
// One request and its answer as the pages and the routes see them, apart from
// the server library that carries them: what a handler reads and fills in.
#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qvn {

using QueryParameters = std::multimap<std::string, std::string>;

struct WebRequest {
    std::string method;
    std::string path;   // decoded, without the query
    size_t targetSize = 0; // of the request target as sent (path and query)
    QueryParameters query;
    std::vector<std::pair<std::string, std::string>> headers; // as sent, in order
    size_t headerBytes = 0; // all header lines together, as sent
    std::string peer;       // the client's address, for the log
    std::vector<std::string> matches; // the route pattern's groups; [0] is the whole path

    // The value of a header (its name in any case), empty when absent.
    std::string header(std::string_view name) const;
    bool isApi() const { return path.rfind("/api/", 0) == 0; }
};

struct WebResponse {
    int status = 200;
    std::string contentType;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers; // besides Content-Type and Content-Length
    // How long the server holds the answer back (a failed login), without holding a worker.
    std::chrono::milliseconds delay{0};

    void setContent(std::string content, std::string type);
    // Replaces a header of that name (any case), or adds it.
    void setHeader(const std::string& name, std::string value);
    std::string header(std::string_view name) const;
};

} // namespace qvn
