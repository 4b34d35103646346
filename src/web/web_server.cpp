/*
 * Answers requests for stored tests with pages, JSON, images and downloads. http_ passes each
 * request to answer, which checks method and size, then the login if users are set, and only then
 * routes it; the range and the security headers are applied afterwards. A handler typically parses
 * its query, asks the catalogue and fills the response, and it may throw, since route turns
 * standard exceptions into error answers. Routes are registered once, in the constructor. The two
 * chart caches change while requests are served and are guarded by chartsMutex_.
 */
#include "web/web_server.h"

#include "export/export_writer.h"
#include "measurement/key_figures.h"
#include "export/report_pdf.h"
#include "verdict/limits_file.h"
#include "web/basic_credentials.h"
#include "web/byte_range.h"
#include "assurance/control_limits.h"
#include "web/grr_page.h"
#include "web/html_text.h"
#include "web/listed_tests_csv.h"
#include "web/overview_page.h"
#include "web/page_layout.h"
#include "web/stored_test_charts.h"
#include "web/stored_test_svg.h"
#include "web/test_json.h"
#include "web/test_page.h"
#include "web/tests_list_page.h"
#include "web/trends_page.h"
#include "web/web_assets.h"
#include "web/web_query.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace qvn {

namespace {

// Holds for charts_ and drawings_ separately, so up to 32 tests of each kind stay in memory.
constexpr size_t CachedChartTests = 32;
constexpr const char* JsonType = "application/json; charset=utf-8";
constexpr const char* HtmlType = "text/html; charset=utf-8";
// A wrong password waits this long for its answer, on no thread of the server.
constexpr std::chrono::milliseconds RefusedLoginDelay{1000};
// The charset asks browsers to send the name and password in UTF-8, so that letters outside ASCII
// arrive in a known encoding.
constexpr const char* LoginRealm = "Basic realm=\"qvn-station\", charset=\"UTF-8\"";

// Written on one line with a closing newline. By default dump throws on invalid UTF-8, which would
// cost the client the whole answer; replace puts U+FFFD in place of the bad byte.
std::string jsonText(const nlohmann::json& json) {
    // A typed byte that is no UTF-8 never breaks the answer.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void sendJson(WebResponse& response, const nlohmann::json& json, int status = 200) {
    response.status = status;
    response.setContent(jsonText(json), JsonType);
}

// An error in the form the request asked for: JSON under /api/, a small page elsewhere.
void sendError(const WebRequest& request, WebResponse& response, int status, const std::string& message) {
    // Headers set earlier, such as Allow or WWW-Authenticate, stay; status and content are set
    // anew.
    response.status = status;
    response.setHeader("Cache-Control", "no-store"); // whatever the route meant to say of its file
    if (request.isApi()) {
        response.setContent(jsonText(errorJson(status, message)), JsonType);
        return;
    }
    // The message is escaped for the body because it can hold what the client typed, as in
    // BadQuery's text for an unknown filter.
    const std::string body = "<h1>" + std::to_string(status) + "</h1>\n<p class=\"error\">" + escapeHtml(message) +
                             "</p>\n<p><a href=\"/\">Stored tests</a></p>\n";
    response.setContent(htmlPage({PageName::Tests, std::to_string(status) + " " + message, body, ""}), HtmlType);
}

// Covers the statuses that answer gives by itself; the messages for 400, 404, 500 and 503 come
// from the place where they arise.
const char* reasonOf(int status) {
    switch (status) {
    case 401: return "a user name and password of the plant's are needed";
    case 405: return "only GET and HEAD: this view changes nothing";
    case 414: return "request target too long";
    case 416: return "the range asked for is beyond the end";
    case 431: return "request headers too large";
    default: return "the request failed";
    }
}

// The status a request is refused with before it is routed, 0 when it may go on.
int refusalOf(const WebRequest& request) {
    // The order decides which status a request gets that breaks several rules: a POST with too
    // long a target is a 405. A request exactly at a limit still passes.
    if (request.method != "GET" && request.method != "HEAD") return 405;
    if (request.targetSize > LongestTarget) return 414;
    if (request.headers.size() > MostHeaders || request.headerBytes > LargestHeaders) return 431;
    return 0;
}

// A user name as the log shows it: printable ASCII, anything else as \xNN, cut short.
std::string loggedName(const std::string& name) {
    constexpr size_t Longest = 64;
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    // The cut is made on the raw bytes, before escaping, so the result can reach 64 * 4 = 256
    // characters plus the dots.
    for (char c : name.substr(0, Longest)) {
        const auto u = static_cast<unsigned char>(c);
        // Backslash and quote are escaped as well, so the name cannot end the quotes around it in
        // the log, and an escape cannot be mistaken for typed text. A line feed, 0x0A, becomes
        // \x0a: its high half picks 0 and its low half, 10, picks a.
        if (u >= 0x20 && u < 0x7F && c != '\\' && c != '\'') {
            out += c;
        } else {
            out += "\\x";
            out += Hex[u >> 4];
            out += Hex[u & 0xF];
        }
    }
    return name.size() > Longest ? out + "..." : out;
}

// Called last in answer, so refusals and errors carry these headers too. It has to come after the
// route, because Cache-Control is only filled in when missing: the max-age from builtInFile is
// kept.
void addSafetyHeaders(WebResponse& response) {
    response.setHeader("Content-Security-Policy", ContentSecurityPolicy);
    response.setHeader("X-Content-Type-Options", "nosniff");
    response.setHeader("X-Frame-Options", "DENY");
    response.setHeader("Referrer-Policy", "no-referrer");
    // A built-in file may be kept a while; everything else is read afresh.
    if (response.header("Cache-Control").empty()) response.setHeader("Cache-Control", "no-store");
}

// Each point's limits by the served directory's limits.toml, for the point's
// product and master set; none when the file cannot be read.
std::vector<ToleranceLimits> tolerancesOf(const std::vector<TrendPoint>& points, const std::string& figure,
                                                 const std::filesystem::path& stationDir) {
    // Asked for at each call; the server keeps no copy of the limits itself.
    const LimitsReading reading = readLimitsFile((stationDir / LimitsFileName).string());
    std::vector<ToleranceLimits> spec;
    // The result has either one entry per point, in the same order, or none at all, so test for
    // empty before indexing it by point.
    if (!reading.book) return spec;
    for (const TrendPoint& p : points)
        spec.push_back(toleranceLimits(limitsFor(*reading.book, p.masterSet, p.product), figure, p.master));
    return spec;
}

// Passes on the bare values in the points' order; the result may be empty, and callers hand it on
// as it is.
std::optional<ControlLimits> limitsOf(const std::vector<TrendPoint>& points) {
    std::vector<double> values;
    for (const TrendPoint& p : points) values.push_back(p.value);
    return individualsLimits(values);
}

} // namespace

// The settings parameter has been moved from by the time http_ is built, so http_ reads settings_,
// which therefore has to be declared before it. The callback and the routes hold this, so the
// object must stay at its address while they are in use.
WebServer::WebServer(TestCatalogue& catalogue, WebServerSettings settings)
    : catalogue_(catalogue), settings_(std::move(settings)),
      http_([this](WebRequest& request) { return answer(request); },
            {.clientTimeout = settings_.clientTimeout,
             .tlsCertificate = settings_.tlsCertificate,
             .tlsKey = settings_.tlsKey}) {
    addRoutes();
}

WebResponse WebServer::answer(WebRequest& request) {
    WebResponse response;
    // Checked before the login, so a wrong method gets its 405 even without a password.
    if (const int refused = refusalOf(request)) {
        if (refused == 405) response.setHeader("Allow", "GET, HEAD");
        sendError(request, response, refused, reasonOf(refused));
    } else if (settings_.users && !loggedIn(request, response)) {
        sendError(request, response, 401, reasonOf(401));
    } else {
        route(request, response);
        // Runs after the route because a range needs the finished content. A range beyond the end
        // shows as status 416, and sendError then replaces the content and any max-age the route
        // had set.
        applyRange(request, response);
        if (response.status == 416) sendError(request, response, 416, reasonOf(416));
    }
    addSafetyHeaders(response);
    return response;
}

// Call it only when settings_.users is set, as answer does. On false the caller still has to write
// the 401; this method adds just the header that makes a browser ask for a name and password.
bool WebServer::loggedIn(const WebRequest& request, WebResponse& response) const {
    const auto credentials = basicCredentials(request.header("Authorization"));
    if (credentials && settings_.users->check(credentials->user, credentials->password)) return true;
    response.setHeader("WWW-Authenticate", LoginRealm);
    // A request without usable credentials is often just a browser's first try, so it is neither
    // logged nor delayed; only a refused name and password is.
    if (credentials) {
        // The name and where it came from; what was typed as the password is never written anywhere.
        std::cerr << "qvn-station serve: login refused for user '" << loggedName(credentials->user) << "' from "
                  << request.peer << std::endl;
        response.delay = RefusedLoginDelay;
    }
    return false;
}

// The specific catches must stand before std::exception, from which BadQuery derives; the other
// way round a mistyped filter would be answered with 500. The request is not const because find
// writes the matched groups into it.
void WebServer::route(WebRequest& request, WebResponse& response) {
    try {
        const WebHandler* handler = router_.find(request);
        if (!handler) return sendError(request, response, 404, request.isApi() ? "no such API route" : "no such page");
        (*handler)(request, response);
    } catch (const BadQuery& bad) {
        sendError(request, response, 400, bad.what());
    } catch (const ArchiveUnavailable& unavailable) {
        sendError(request, response, 503, unavailable.what());
    } catch (const std::exception& e) {
        // The cause is for the log; the client learns nothing of the inside.
        std::cerr << "qvn-station serve: " << request.path << ": " << e.what() << "\n";
        sendError(request, response, 500, "the request failed");
    }
}

std::string WebServer::reportPdf(const StoredTest& test) const {
    // The report writer makes files; this one lives in a folder of the request's own.
    std::string pattern = (std::filesystem::temp_directory_path() / "qvn-report-XXXXXX").string();
    // mkdtemp overwrites the six X in place, so the folder's name is taken from pattern only after
    // the call. The unique name keeps two requests for the same report apart.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder for the report");
    const std::filesystem::path folder = pattern;
    const std::filesystem::path file = folder / reportFileName(test);
    const std::string failure = writeReportPdf(test, settings_.stationDir, file);
    std::ifstream in(file, std::ios::binary);
    // Read whole into memory, as the folder is removed next.
    const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::error_code ec;
    // Given an error code, remove_all reports a failed removal there instead of throwing, so a
    // leftover folder does not cost the client the report.
    std::filesystem::remove_all(folder, ec);
    // Thrown only after the clean-up, so that a failure the writer reports also has its folder
    // removed. An empty file counts as a failure even without a message. route logs the text and
    // answers 500.
    if (!failure.empty() || pdf.empty()) throw std::runtime_error("the report: " + failure);
    return pdf;
}

// The lock is held for the lookup and for the store but not for the drawing, so other requests can
// use the cache meanwhile. Two requests may therefore draw the same test at once, and the later
// result replaces the earlier. The shared pointer keeps the images alive for a handler still using
// them after their entry has gone.
std::shared_ptr<const std::vector<std::vector<uint8_t>>> WebServer::chartImages(const StoredTest& test) {
    {
        std::lock_guard lock(chartsMutex_);
        if (auto it = charts_.find(test.recordNumber); it != charts_.end()) return it->second;
    }
    auto images = std::make_shared<const std::vector<std::vector<uint8_t>>>(
        drawStoredTestCharts(test, settings_.stationDir));
    std::lock_guard lock(chartsMutex_);
    // Makes room by dropping the entry that comes first in the container, not the one longest
    // unused, so no more than 32 remain.
    if (charts_.size() >= CachedChartTests) charts_.erase(charts_.begin());
    charts_[test.recordNumber] = images;
    return images;
}

// The same scheme as chartImages and under the same mutex, but with a map of its own, so a test's
// SVG texts and PNG bytes come and go independently.
std::shared_ptr<const std::vector<std::string>> WebServer::chartDrawings(const StoredTest& test) {
    {
        std::lock_guard lock(chartsMutex_);
        if (auto it = drawings_.find(test.recordNumber); it != drawings_.end()) return it->second;
    }
    auto drawings = std::make_shared<const std::vector<std::string>>(drawStoredTestSvgCharts(test, settings_.stationDir));
    std::lock_guard lock(chartsMutex_);
    if (drawings_.size() >= CachedChartTests) drawings_.erase(drawings_.begin());
    drawings_[test.recordNumber] = drawings;
    return drawings;
}

// The handlers rely on the group numbers of their patterns: with ofTest, group 1 is the record
// number and group 2, where there is one, the chart or the format. Without a test, as in
// listedTests, group 1 is the format.
void WebServer::addRoutes() {
    // A handler of the server, or of a stored test (no such test: 404).
    const auto handler = [this](void (WebServer::*handle)(const WebRequest&, WebResponse&)) -> WebHandler {
        return [this, handle](const WebRequest& request, WebResponse& response) { (this->*handle)(request, response); };
    };
    const auto ofTest = [this](void (WebServer::*handle)(const StoredTest&, const WebRequest&, WebResponse&)) -> WebHandler {
        return [this, handle](const WebRequest& request, WebResponse& response) {
            // The patterns allow at most 18 digits, which fit in int64_t, so only a zero yields no
            // number; it ends in the same 404 as a record that is not stored.
            const auto record = parseRecordNumber(request.matches[1]);
            auto test = record ? catalogue_.test(*record) : std::nullopt;
            if (!test) return sendError(request, response, 404, "no stored test with that record number");
            (this->*handle)(*test, request, response);
        };
    };
    router_.get("/", handler(&WebServer::overviewPageOf));
    router_.get("/tests", handler(&WebServer::listPage));
    router_.get(R"(/tests\.(csv|json))", handler(&WebServer::listedTests));
    router_.get(R"(/tests/(\d{1,18}))", ofTest(&WebServer::testPageOf));
    router_.get(R"(/tests/(\d{1,18})/charts/([1-6])\.png)", ofTest(&WebServer::chartImage));
    router_.get(R"(/tests/(\d{1,18})/charts/([1-6])\.svg)", ofTest(&WebServer::chartDrawing));
    router_.get(R"(/tests/(\d{1,18})/export\.(csv|json))", ofTest(&WebServer::exportFile));
    router_.get(R"(/tests/(\d{1,18})/report\.pdf)", ofTest(&WebServer::reportFile));
    router_.get("/trends", handler(&WebServer::trendsPageOf));
    router_.get(R"(/static/[A-Za-z.]+)", handler(&WebServer::builtInFile));
    router_.get("/api/tests", handler(&WebServer::testsJson));
    router_.get(R"(/api/tests/(\d{1,18}))", ofTest(&WebServer::testJsonOf));
    router_.get("/api/trend", handler(&WebServer::trendJsonOf));
    router_.get("/api/figures", handler(&WebServer::figuresJson));
    router_.get("/api/newest", handler(&WebServer::newestJson));
    router_.get("/grr", handler(&WebServer::grrPageOf));
    router_.get("/api/grr", handler(&WebServer::grrJsonOf));
    router_.get("/api/spc", handler(&WebServer::spcJsonOf));
}

void WebServer::overviewPageOf(const WebRequest& request, WebResponse& response) {
    // A BadQuery leaves the handler here, before the catalogue is asked, and becomes a 400 in
    // route; the other handlers that parse a query rely on this too.
    const OverviewQuery query = parseOverviewQuery(request.query);
    response.setContent(overviewPage(query, catalogue_.overview(query)), HtmlType);
}

void WebServer::listPage(const WebRequest& request, WebResponse& response) {
    const TestSearchQuery query = parseTestSearchQuery(request.query);
    response.setContent(testsListPage(query, catalogue_.search(query)), HtmlType);
}

void WebServer::listedTests(const WebRequest& request, WebResponse& response) {
    const bool csv = request.matches[1] == "csv";
    const TestSearchResult result = catalogue_.search(parseTestSearchQuery(request.query));
    // Set only after the parsing and the search have succeeded, so a refused query is not offered
    // as a download.
    response.setHeader("Content-Disposition", std::string("attachment; filename=\"tests.") + (csv ? "csv" : "json") + "\"");
    if (csv) return response.setContent(listedTestsCsv(result.tests), "text/csv; charset=utf-8");
    nlohmann::json tests = nlohmann::json::array();
    for (const TestSummary& test : result.tests) tests.push_back(listedTestJson(test));
    sendJson(response, {{"matching", result.matching}, {"tests", tests}});
}

void WebServer::newestJson(const WebRequest&, WebResponse& response) {
    sendJson(response, {{"record", catalogue_.newestRecord()}});
}

void WebServer::testPageOf(const StoredTest& test, const WebRequest&, WebResponse& response) {
    response.setContent(testPage(test), HtmlType);
}

void WebServer::chartImage(const StoredTest& test, const WebRequest& request, WebResponse& response) {
    // Kept in a variable so that the reference below stays valid even if another request drops the
    // cache entry meanwhile.
    const auto images = chartImages(test);
    // The route admits only 1 to 6, so stoul gets a digit and chart 1 is index 0. If fewer charts
    // were drawn, at throws and route answers 500.
    const std::vector<uint8_t>& png = images->at(std::stoul(request.matches[2]) - 1);
    response.setContent(std::string(png.begin(), png.end()), "image/png");
}

void WebServer::chartDrawing(const StoredTest& test, const WebRequest& request, WebResponse& response) {
    // The temporary shared pointer lives until the end of this statement, so the text outlasts the
    // call even if its cache entry is dropped.
    response.setContent(chartDrawings(test)->at(std::stoul(request.matches[2]) - 1), "image/svg+xml");
}

void WebServer::exportFile(const StoredTest& test, const WebRequest& request, WebResponse& response) {
    const bool csv = request.matches[2] == "csv";
    std::ostringstream out;
    // JSON Lines with a single row is itself one JSON document, so it can go out as .json with the
    // JSON type.
    makeExportWriter(csv ? ExportFormat::Csv : ExportFormat::JsonLines, out)->write(exportRowOf(test));
    const std::string name = "test-" + std::to_string(test.recordNumber) + (csv ? ".csv" : ".json");
    response.setHeader("Content-Disposition", "attachment; filename=\"" + name + "\"");
    response.setContent(out.str(), csv ? "text/csv; charset=utf-8" : JsonType);
}

void WebServer::reportFile(const StoredTest& test, const WebRequest&, WebResponse& response) {
    response.setHeader("Content-Disposition", "inline; filename=\"" + reportFileName(test) + "\"");
    response.setContent(reportPdf(test), "application/pdf");
}

TrendQuery WebServer::trendQueryOf(const WebRequest& request) {
    TrendQuery query = parseTrendQuery(request.query);
    // One product at a time unless asked otherwise (product= with nothing: every product): the newest test's.
    if (!request.query.contains("product")) {
        TestSearchQuery newest;
        newest.pageSize = 1;
        const TestSearchResult found = catalogue_.search(newest);
        if (!found.tests.empty()) query.selection.product = trimmedField(found.tests.front().identification.productType);
    }
    return query;
}

void WebServer::trendsPageOf(const WebRequest& request, WebResponse& response) {
    const TrendQuery query = trendQueryOf(request);
    // Fetched once and used for both kinds of limits, so the tolerances line up with the points by
    // index.
    const auto points = catalogue_.trend(query);
    response.setContent(trendsPage(query, points, limitsOf(points), tolerancesOf(points, query.figure, settings_.stationDir)),
                        HtmlType);
}

void WebServer::builtInFile(const WebRequest& request, WebResponse& response) {
    // Looked up by the whole path, /static/ included. The route allows only letters and dots after
    // that, so a name with a further slash never gets here.
    const WebAsset* asset = findWebAsset(request.path);
    if (!asset) return sendError(request, response, 404, "no such file");
    response.setHeader("Cache-Control", "max-age=3600");
    response.setContent(std::string(asset->content), std::string(asset->contentType));
}

void WebServer::testsJson(const WebRequest& request, WebResponse& response) {
    const TestListQuery query = parseTestListQuery(request.query);
    const TestListPage page = catalogue_.list(query);
    nlohmann::json tests = nlohmann::json::array();
    for (const StoredTest& test : page.tests) tests.push_back(testSummaryJson(test));
    const std::string filters = selectionQuery(query.selection);
    nlohmann::json next = nullptr;
    // Without a positive nextBefore, next stays null. Otherwise the link repeats the selection and
    // the page size and changes only before: for batch K12, 50 a page and nextBefore 120 it is
    // /api/tests?batch=K12&before=120&limit=50.
    if (page.nextBefore > 0)
        next = "/api/tests?" + (filters.empty() ? "" : filters + "&") + "before=" + std::to_string(page.nextBefore) +
               "&limit=" + std::to_string(query.pageSize);
    sendJson(response, {{"tests", tests}, {"next", next}});
}

void WebServer::testJsonOf(const StoredTest& test, const WebRequest&, WebResponse& response) {
    sendJson(response, testJson(test));
}

void WebServer::trendJsonOf(const WebRequest& request, WebResponse& response) {
    // The same query and limits as in trendsPageOf, including the default product, so page and API
    // agree for the same parameters.
    const TrendQuery query = trendQueryOf(request);
    const auto points = catalogue_.trend(query);
    sendJson(response, trendJson(query, points, limitsOf(points), tolerancesOf(points, query.figure, settings_.stationDir)));
}

void WebServer::grrPageOf(const WebRequest& request, WebResponse& response) {
    const GrrQuery query = parseGrrQuery(request.query);
    response.setContent(grrPage(query, catalogue_.gageStudy(query, settings_.stationDir)), HtmlType);
}

void WebServer::grrJsonOf(const WebRequest& request, WebResponse& response) {
    sendJson(response, grrJson(catalogue_.gageStudy(parseGrrQuery(request.query), settings_.stationDir)));
}

void WebServer::spcJsonOf(const WebRequest& request, WebResponse& response) {
    // Parsed directly, without trendQueryOf, so a missing product stays empty here instead of
    // becoming the newest test's.
    sendJson(response, spcJson(catalogue_.spc(parseTrendQuery(request.query), settings_.stationDir)));
}

void WebServer::figuresJson(const WebRequest&, WebResponse& response) {
    // The same names that a figure parameter is checked against, so a client can take its choices
    // from here.
    sendJson(response, {{"figures", keyFigureNames()}});
}

int WebServer::bind(const ListenAddress& address) { return http_.bind(address); }

bool WebServer::run() { return http_.run(); }

void WebServer::stop() { http_.stop(); }

} // namespace qvn
