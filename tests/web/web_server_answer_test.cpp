// The view's answers without a network: what each request is refused with or
// given, the login, and the safety headers on every one of them.
#include "web/web_server.h"

#include <crypt.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace qvn {
namespace {

// A catalogue of no tests, or one whose reads fail as the archive's can.
class FakeCatalogue : public TestCatalogue {
public:
    // Unavailable throws the archive's own exception, which the server answers with 503. Broken
    // throws a plain runtime_error, standing for any other failure, and is answered with 500.
    enum class Reads { Empty, Unavailable, Broken };
    explicit FakeCatalogue(Reads reads = Reads::Empty) : reads_(reads) {}
    TestListPage list(const TestListQuery&) override {
        fail();
        return {};
    }
    std::optional<StoredTest> test(int64_t) override {
        fail();
        return std::nullopt;
    }
    std::vector<TrendPoint> trend(const TrendQuery&) override {
        fail();
        return {};
    }
    TestSearchResult search(const TestSearchQuery&) override {
        fail();
        return {};
    }
    Overview overview(const OverviewQuery&) override {
        fail();
        return {};
    }
    int64_t newestRecord() override {
        fail();
        return 0;
    }
    GrrStudy gageStudy(const GrrQuery&, const std::filesystem::path&) override {
        fail();
        return {};
    }
    std::vector<SpcSeries> spc(const TrendQuery&, const std::filesystem::path&) override {
        fail();
        return {};
    }

private:
    // Each override calls this first, so a failing catalogue never returns a value; with Empty it
    // does nothing and the empty answer follows. The path in the second message is there to be
    // searched for in the answers.
    void fail() const {
        if (reads_ == Reads::Unavailable) throw ArchiveUnavailable("the archive cannot be read");
        if (reads_ == Reads::Broken) throw std::runtime_error("a disk error at /srv/station/oxfile");
    }
    Reads reads_;
};

// Fills in by hand the sizes that the server's limits are checked against, as no network code
// measures them here. The target is the path alone, without a query.
WebRequest requestOf(const std::string& method, const std::string& path, size_t headers = 1) {
    WebRequest request;
    request.method = method;
    request.path = path;
    request.targetSize = path.size();
    for (size_t k = 0; k < headers; ++k) {
        request.headers.emplace_back(k == 0 ? "Host" : "X-F" + std::to_string(k), "x");
        // Name, the one-letter value, and four characters for the colon, the blank and the line
        // end: Host counts 4 + 1 + 4 = 9.
        request.headerBytes += request.headers.back().first.size() + 1 + 4;
    }
    request.peer = "192.0.2.7";
    return request;
}

void expectSafetyHeaders(const WebResponse& response, const std::string& what) {
    EXPECT_EQ(response.header("Content-Security-Policy"), ContentSecurityPolicy) << what;
    EXPECT_EQ(response.header("X-Content-Type-Options"), "nosniff") << what;
    EXPECT_EQ(response.header("X-Frame-Options"), "DENY") << what;
    EXPECT_EQ(response.header("Referrer-Policy"), "no-referrer") << what;
    // Only its presence is checked, since the value differs from answer to answer.
    EXPECT_FALSE(response.header("Cache-Control").empty()) << what;
}

TEST(WebServerAnswer, TheLimitsAtTheirEdges) {
    FakeCatalogue catalogue;
    // With default options there are no users, so no request is asked for a login.
    WebServer server(catalogue, {});
    struct Case {
        const char* name;
        WebRequest request;
        int status;
    };
    WebRequest longest = requestOf("GET", "/api/figures");
    // Only the counted size grows. The path stays a real page, so a target at the limit can be
    // answered with 200 and not 404.
    longest.targetSize = LongestTarget;
    WebRequest tooLong = longest;
    tooLong.targetSize = LongestTarget + 1;
    WebRequest bigHeaders = requestOf("GET", "/api/figures");
    bigHeaders.headers.emplace_back("X-Big", std::string(8192, 'b'));
    bigHeaders.headerBytes += 5 + 8192 + 4;
    WebRequest justUnder = requestOf("GET", "/api/figures");
    justUnder.headerBytes = LargestHeaders;
    WebRequest justOver = justUnder;
    justOver.headerBytes = LargestHeaders + 1;
    // Each limit is tried at its last allowed value and one beyond. The 65 small headers come to
    // only 640 bytes, so it is their number that is refused and not their size. Methods are
    // compared with case, which is why "get" gets 405.
    const Case cases[] = {
        {"GET", requestOf("GET", "/api/figures"), 200},
        {"HEAD", requestOf("HEAD", "/api/figures"), 200},
        {"POST", requestOf("POST", "/api/figures"), 405},
        {"an unknown method", requestOf("BREW", "/"), 405},
        {"a lower-case get", requestOf("get", "/api/figures"), 405},
        {"the longest target", longest, 200},
        {"a target too long", tooLong, 414},
        {"64 headers", requestOf("GET", "/api/figures", 64), 200},
        {"65 headers", requestOf("GET", "/api/figures", 65), 431},
        {"headers of 8 KiB", justUnder, 200},
        {"headers beyond 8 KiB", justOver, 431},
        {"one header of 8 KB", bigHeaders, 431},
        {"no such page", requestOf("GET", "/nothing"), 404},
    };
    for (Case c : cases) {
        const WebResponse response = server.answer(c.request);
        EXPECT_EQ(response.status, c.status) << c.name;
        // A header that is not set reads as empty, so this also checks that Allow is absent from
        // every answer but a 405.
        EXPECT_EQ(response.header("Allow"), c.status == 405 ? "GET, HEAD" : "") << c.name;
        expectSafetyHeaders(response, c.name);
    }
}

TEST(WebServerAnswer, ArchiveFailuresTellTheClientNothingOfTheInside) {
    for (const auto& [reads, status] : {std::pair{FakeCatalogue::Reads::Unavailable, 503},
                                        std::pair{FakeCatalogue::Reads::Broken, 500}}) {
        FakeCatalogue catalogue(reads);
        WebServer server(catalogue, {});
        // Pages, the CSV and the API all read the catalogue, so each of them meets the exception.
        for (const char* path : {"/", "/tests", "/tests.csv", "/api/tests", "/api/newest", "/tests/1", "/trends"}) {
            WebRequest request = requestOf("GET", path);
            const WebResponse response = server.answer(request);
            EXPECT_EQ(response.status, status) << path;
            EXPECT_EQ(response.body.find("oxfile"), std::string::npos) << path;
            // Keeps a browser from showing the error again from its cache once the archive can be
            // read.
            EXPECT_EQ(response.header("Cache-Control"), "no-store") << path;
            expectSafetyHeaders(response, path);
        }
    }
}

// Base64 as HTTP Basic login wants it: three bytes make 24 bits and four digits of six bits.
// Missing bytes count as zero, and their digits become equals signs, so "ab" gives "YWI=".
std::string basic(const std::string& credentials) {
    static constexpr char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < credentials.size(); i += 3) {
        // Cast first, as a char above 127 may be negative and would set the upper bits too.
        unsigned bits = static_cast<unsigned char>(credentials[i]) << 16;
        if (i + 1 < credentials.size()) bits |= static_cast<unsigned char>(credentials[i + 1]) << 8;
        if (i + 2 < credentials.size()) bits |= static_cast<unsigned char>(credentials[i + 2]);
        out += Digits[(bits >> 18) & 63];
        out += Digits[(bits >> 12) & 63];
        out += i + 1 < credentials.size() ? Digits[(bits >> 6) & 63] : '=';
        out += i + 2 < credentials.size() ? Digits[bits & 63] : '=';
    }
    return "Basic " + out;
}

TEST(WebServerAnswer, OnlyTheRightLoginIsLetInAndAWrongOneIsHeldBack) {
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    // Cost 5 keeps bcrypt quick, since a password may be hashed for each request below; each step
    // up doubles the work. The null pointer lets the library draw its own random salt.
    ASSERT_TRUE(::crypt_gensalt_rn("$2b$", 5, nullptr, 0, setting, sizeof setting));
    crypt_data data{};
    const std::string hash = ::crypt_rn("correct horse", setting, &data, sizeof data);
    FakeCatalogue catalogue;
    WebServer server(catalogue, {.users = PasswordFile::parse("viewer:" + hash + "\n", "users")});
    // Only a failed guess is held back, not a request without Basic credentials. A wrong password
    // and an unknown user get the same answer, so it does not tell which names exist.
    const struct {
        const char* name;
        std::string authorization;
        int status;
        bool heldBack;
    } cases[] = {
        {"no credentials", "", 401, false},
        {"another scheme", "Bearer abc", 401, false},
        {"a wrong password", basic("viewer:wrong"), 401, true},
        {"an unknown user", basic("nobody:correct horse"), 401, true},
        {"the right login", basic("viewer:correct horse"), 200, false},
    };
    for (const auto& c : cases) {
        for (const char* path : {"/api/figures", "/static/style.css", "/nothing"}) {
            WebRequest request = requestOf("GET", path);
            if (!c.authorization.empty()) request.headers.emplace_back("Authorization", c.authorization);
            const WebResponse response = server.answer(request);
            // The login is checked before the route: without it even a page that does not exist
            // gives 401, and only the right login gets to see the 404. The style sheet needs the
            // login as well.
            const int expected = c.status == 200 && std::string(path) == "/nothing" ? 404 : c.status;
            EXPECT_EQ(response.status, expected) << c.name << " " << path;
            EXPECT_EQ(response.header("WWW-Authenticate").empty(), c.status != 401) << c.name;
            EXPECT_EQ(response.delay.count() > 0, c.heldBack) << c.name;
            expectSafetyHeaders(response, c.name);
        }
    }
}

} // namespace
} // namespace qvn
