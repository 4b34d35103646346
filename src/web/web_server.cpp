#include "web/web_server.h"

#include "export/export_writer.h"
#include "measurement/key_figures.h"
#include "export/report_pdf.h"
#include "web/control_limits.h"
#include "web/html_text.h"
#include "web/page_layout.h"
#include "web/stored_test_charts.h"
#include "web/test_json.h"
#include "web/test_page.h"
#include "web/tests_list_page.h"
#include "web/trends_page.h"
#include "web/web_assets.h"
#include "web/web_query.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace qvn {

namespace {

constexpr int WorkerThreads = 32;
constexpr size_t CachedChartTests = 32;
constexpr const char* JsonType = "application/json; charset=utf-8";
constexpr const char* HtmlType = "text/html; charset=utf-8";

bool isApi(const httplib::Request& request) { return request.path.rfind("/api/", 0) == 0; }

std::string jsonText(const nlohmann::json& json) {
    // A typed byte that is no UTF-8 never breaks the answer.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void sendJson(httplib::Response& response, const nlohmann::json& json, int status = 200) {
    response.status = status;
    response.set_content(jsonText(json), JsonType);
}

// An error in the form the request asked for: JSON under /api/, a small page elsewhere.
void sendError(const httplib::Request& request, httplib::Response& response, int status, const std::string& message) {
    response.status = status;
    if (isApi(request)) {
        response.set_content(jsonText(errorJson(status, message)), JsonType);
        return;
    }
    const std::string body = "<h1>" + std::to_string(status) + "</h1>\n<p class=\"error\">" + escapeHtml(message) +
                             "</p>\n<p><a href=\"/\">Stored tests</a></p>\n";
    response.set_content(htmlPage({PageName::Tests, std::to_string(status) + " " + message, body, ""}), HtmlType);
}

const char* reasonOf(int status) {
    switch (status) {
    case 400: return "bad request";
    case 404: return "not found";
    case 405: return "only GET and HEAD: this view changes nothing";
    case 413: return "request too large";
    case 414: return "request target too long";
    case 431: return "request headers too large";
    default: return "the request failed";
    }
}

QueryParameters parametersOf(const httplib::Request& request) {
    return QueryParameters(request.params.begin(), request.params.end());
}



std::optional<ControlLimits> limitsOf(const std::vector<TrendPoint>& points) {
    std::vector<double> values;
    for (const TrendPoint& p : points) values.push_back(p.value);
    return individualsLimits(values);
}

size_t headerBytes(const httplib::Request& request) {
    size_t bytes = 0;
    for (const auto& [name, value] : request.headers) bytes += name.size() + value.size() + 4;
    return bytes;
}

} // namespace

WebServer::WebServer(TestCatalogue& catalogue, WebServerSettings settings)
    : catalogue_(catalogue), settings_(std::move(settings)), server_(settings_.clientTimeout) {
    server_.new_task_queue = [] { return new httplib::ThreadPool(WorkerThreads); };
    server_.set_payload_max_length(RequestHeadLimit);
    // The library's default shares the port (SO_REUSEPORT): a second server would
    // take half of the connections. Only a quick restart's TIME_WAIT may be reused.
    server_.set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    server_.set_default_headers({{"Content-Security-Policy", ContentSecurityPolicy},
                                 {"X-Content-Type-Options", "nosniff"},
                                 {"X-Frame-Options", "DENY"},
                                 {"Referrer-Policy", "no-referrer"},
                                 {"Cache-Control", "no-store"}});
    addLimits();
    addRoutes();
}

void WebServer::addLimits() {
    server_.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        int refused = 0;
        if (request.method != "GET" && request.method != "HEAD") refused = 405;
        else if (request.target.size() > LongestTarget) refused = 414;
        else if (request.headers.size() > MostHeaders || headerBytes(request) > LargestHeaders) refused = 431;
        if (refused == 0) return httplib::Server::HandlerResponse::Unhandled;
        if (refused == 405) response.set_header("Allow", "GET, HEAD");
        sendError(request, response, refused, reasonOf(refused));
        return httplib::Server::HandlerResponse::Handled;
    });
    // The library's own refusals (a malformed request, a too long request line) come with no body.
    server_.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request& request, httplib::Response& response) {
            if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            sendError(request, response, response.status, reasonOf(response.status));
            return httplib::Server::HandlerResponse::Handled;
        }));
    server_.set_exception_handler([](const httplib::Request& request, httplib::Response& response,
                                     std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const BadQuery& bad) {
            sendError(request, response, 400, bad.what());
        } catch (const ArchiveUnavailable& unavailable) {
            sendError(request, response, 503, unavailable.what());
        } catch (const std::exception& e) {
            // The cause is for the log; the client learns nothing of the inside.
            std::cerr << "qvn-station serve: " << request.path << ": " << e.what() << "\n";
            sendError(request, response, 500, "the request failed");
        }
    });
}

std::string WebServer::reportPdf(const StoredTest& test) const {
    // The report writer makes files; this one lives in a folder of the request's own.
    std::string pattern = (std::filesystem::temp_directory_path() / "qvn-report-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder for the report");
    const std::filesystem::path folder = pattern;
    const std::filesystem::path file = folder / reportFileName(test);
    const std::string failure = writeReportPdf(test, settings_.stationDir, file);
    std::ifstream in(file, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (!failure.empty() || pdf.empty()) throw std::runtime_error("the report: " + failure);
    return pdf;
}

std::shared_ptr<const std::vector<std::vector<uint8_t>>> WebServer::chartImages(const StoredTest& test) {
    {
        std::lock_guard lock(chartsMutex_);
        if (auto it = charts_.find(test.recordNumber); it != charts_.end()) return it->second;
    }
    auto images = std::make_shared<const std::vector<std::vector<uint8_t>>>(
        drawStoredTestCharts(test, settings_.stationDir));
    std::lock_guard lock(chartsMutex_);
    if (charts_.size() >= CachedChartTests) charts_.erase(charts_.begin());
    charts_[test.recordNumber] = images;
    return images;
}

void WebServer::addRoutes() {
    using httplib::Request;
    using httplib::Response;
    const auto requireTest = [this](const Request& request) {
        const auto record = parseRecordNumber(request.matches[1]);
        auto test = record ? catalogue_.test(*record) : std::nullopt;
        if (!test) throw std::out_of_range("no stored test with that record number");
        return std::move(*test);
    };
    // Handlers that find no test answer 404 through this one wrapper.
    const auto withTest = [requireTest](auto handle) {
        return [requireTest, handle](const Request& request, Response& response) {
            try {
                handle(requireTest(request), request, response);
            } catch (const std::out_of_range& missing) {
                sendError(request, response, 404, missing.what());
            }
        };
    };

    server_.Get("/", [this](const Request& request, Response& response) {
        const TestListQuery query = parseTestListQuery(parametersOf(request));
        response.set_content(testsListPage(query, catalogue_.list(query)), HtmlType);
    });
    server_.Get(R"(/tests/(\d{1,18}))", withTest([](const StoredTest& test, const Request&, Response& response) {
                    response.set_content(testPage(test), HtmlType);
                }));
    server_.Get(R"(/tests/(\d{1,18})/charts/([1-6])\.png)",
                withTest([this](const StoredTest& test, const Request& request, Response& response) {
                    const auto images = chartImages(test);
                    const std::vector<uint8_t>& png = images->at(std::stoul(request.matches[2]) - 1);
                    response.set_content(std::string(png.begin(), png.end()), "image/png");
                }));
    server_.Get(R"(/tests/(\d{1,18})/export\.(csv|json))",
                withTest([](const StoredTest& test, const Request& request, Response& response) {
                    const bool csv = request.matches[2] == "csv";
                    std::ostringstream out;
                    makeExportWriter(csv ? ExportFormat::Csv : ExportFormat::JsonLines, out)->write(exportRowOf(test));
                    const std::string name = "test-" + std::to_string(test.recordNumber) + (csv ? ".csv" : ".json");
                    response.set_header("Content-Disposition", "attachment; filename=\"" + name + "\"");
                    response.set_content(out.str(), csv ? "text/csv; charset=utf-8" : JsonType);
                }));
    server_.Get(R"(/tests/(\d{1,18})/report\.pdf)",
                withTest([this](const StoredTest& test, const Request&, Response& response) {
                    response.set_header("Content-Disposition", "inline; filename=\"" + reportFileName(test) + "\"");
                    response.set_content(reportPdf(test), "application/pdf");
                }));
    server_.Get("/trends", [this](const Request& request, Response& response) {
        const TrendQuery query = parseTrendQuery(parametersOf(request));
        const auto points = catalogue_.trend(query);
        response.set_content(trendsPage(query, points, limitsOf(points)), HtmlType);
    });
    server_.Get(R"(/static/[A-Za-z.]+)", [](const Request& request, Response& response) {
        const WebAsset* asset = findWebAsset(request.path);
        if (!asset) return sendError(request, response, 404, "no such file");
        response.set_header("Cache-Control", "max-age=3600");
        response.set_content(std::string(asset->content), std::string(asset->contentType).c_str());
    });

    server_.Get("/api/tests", [this](const Request& request, Response& response) {
        const TestListQuery query = parseTestListQuery(parametersOf(request));
        const TestListPage page = catalogue_.list(query);
        nlohmann::json tests = nlohmann::json::array();
        for (const StoredTest& test : page.tests) tests.push_back(testSummaryJson(test));
        const std::string filters = selectionQuery(query.selection);
        nlohmann::json next = nullptr;
        if (page.nextBefore > 0)
            next = "/api/tests?" + (filters.empty() ? "" : filters + "&") + "before=" + std::to_string(page.nextBefore) +
                   "&limit=" + std::to_string(query.pageSize);
        sendJson(response, {{"tests", tests}, {"next", next}});
    });
    server_.Get(R"(/api/tests/(\d{1,18}))", withTest([](const StoredTest& test, const Request&, Response& response) {
                    sendJson(response, testJson(test));
                }));
    server_.Get("/api/trend", [this](const Request& request, Response& response) {
        const TrendQuery query = parseTrendQuery(parametersOf(request));
        const auto points = catalogue_.trend(query);
        sendJson(response, trendJson(query, points, limitsOf(points)));
    });
    server_.Get("/api/figures", [](const Request&, Response& response) {
        sendJson(response, {{"figures", keyFigureNames()}});
    });
    // Everything else: a path the view does not have (numbers out of range included).
    server_.Get(".*", [](const Request& request, Response& response) {
        sendError(request, response, 404, isApi(request) ? "no such API route" : "no such page");
    });
}

int WebServer::bind(const ListenAddress& address) {
    const int port = address.port == 0 ? server_.bind_to_any_port(address.host)
                                       : (server_.bind_to_port(address.host, address.port) ? address.port : -1);
    if (port < 0)
        throw std::runtime_error("cannot listen on " + address.host + ":" + std::to_string(address.port) + " (" +
                                 std::strerror(errno) + ")");
    server_.widenBacklog();
    return port;
}

bool WebServer::run() { return server_.listen_after_bind(); }

void WebServer::stop() { server_.stop(); }

} // namespace qvn
