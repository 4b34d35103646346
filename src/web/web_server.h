#pragma once
// The web view's HTTP server: the pages, the chart images, the downloads, the
// JSON API and the built-in files, all read-only (a request of any method
// but GET and HEAD is refused), with the safety headers on every answer and,
// given a password file, only for the people in it.
#include "web/http_server.h"
#include "web/listen_address.h"
#include "web/password_file.h"
#include "web/test_catalogue.h"
#include "web/web_router.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace qvn {

inline constexpr std::chrono::seconds DefaultClientTimeout{10};

// Limits a request has to keep, checked before it is routed.
inline constexpr size_t LongestTarget = 2048;      // request target (path and query), else 414
inline constexpr size_t LargestHeaders = 8 * 1024; // all header lines together, else 431
inline constexpr size_t MostHeaders = 64;          // else 431

inline constexpr const char* ContentSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self'; "
    "base-uri 'none'; form-action 'self'; frame-ancestors 'none'";

struct WebServerSettings {
    std::filesystem::path stationDir; // the working master files the charts compare with
    std::chrono::milliseconds clientTimeout = DefaultClientTimeout;
    std::string tlsCertificate; // PEM text; empty: plain HTTP
    std::string tlsKey;
    std::optional<PasswordFile> users; // none: no login asked
};

class WebServer {
public:
    WebServer(TestCatalogue& catalogue, WebServerSettings settings);

    // The port it listens on (the one picked for port 0); throws std::runtime_error when it cannot.
    int bind(const ListenAddress& address);
    // Serves until stop(); false when it ended on an error.
    bool run();
    void stop();

    // One request's answer, whatever carries it: refused, routed, the error
    // pages, the safety headers and a range.
    WebResponse answer(WebRequest& request);

private:
    // The routes, one line each: a path pattern and its handler below.
    void addRoutes();
    void overviewPageOf(const WebRequest& request, WebResponse& response);
    void listPage(const WebRequest& request, WebResponse& response);
    void listedTests(const WebRequest& request, WebResponse& response);
    void newestJson(const WebRequest& request, WebResponse& response);
    void testPageOf(const StoredTest& test, const WebRequest& request, WebResponse& response);
    void chartImage(const StoredTest& test, const WebRequest& request, WebResponse& response);
    void chartDrawing(const StoredTest& test, const WebRequest& request, WebResponse& response);
    void exportFile(const StoredTest& test, const WebRequest& request, WebResponse& response);
    void reportFile(const StoredTest& test, const WebRequest& request, WebResponse& response);
    TrendQuery trendQueryOf(const WebRequest& request);
    void trendsPageOf(const WebRequest& request, WebResponse& response);
    void builtInFile(const WebRequest& request, WebResponse& response);
    void testsJson(const WebRequest& request, WebResponse& response);
    void testJsonOf(const StoredTest& test, const WebRequest& request, WebResponse& response);
    void trendJsonOf(const WebRequest& request, WebResponse& response);
    void figuresJson(const WebRequest& request, WebResponse& response);
    void grrPageOf(const WebRequest& request, WebResponse& response);
    void grrJsonOf(const WebRequest& request, WebResponse& response);
    void spcJsonOf(const WebRequest& request, WebResponse& response);
    void route(WebRequest& request, WebResponse& response);
    // Sets the answer's login request (and, for a wrong password, its delay) when it is refused.
    bool loggedIn(const WebRequest& request, WebResponse& response) const;
    std::shared_ptr<const std::vector<std::vector<uint8_t>>> chartImages(const StoredTest& test);
    std::shared_ptr<const std::vector<std::string>> chartDrawings(const StoredTest& test);
    std::string reportPdf(const StoredTest& test) const;

    TestCatalogue& catalogue_;
    WebServerSettings settings_;
    WebRouter router_;
    HttpServer http_;
    std::mutex chartsMutex_;
    std::map<int64_t, std::shared_ptr<const std::vector<std::vector<uint8_t>>>> charts_;
    std::map<int64_t, std::shared_ptr<const std::vector<std::string>>> drawings_;
};

} // namespace qvn
