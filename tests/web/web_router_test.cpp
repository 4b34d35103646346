/*
 * Looks paths up in a router of three routes and notes in a string which handler ran and with
 * which captured groups. find returns a handler or null and leaves the groups in the request, so
 * it has to run before the handler reads them.
 */
#include "web/web_router.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(WebRouter, TheFirstWholeMatchAnswersWithItsGroups) {
    WebRouter router;
    std::string called;
    router.get("/", [&](const WebRequest&, WebResponse&) { called = "list"; });
    router.get(R"(/tests/(\d{1,18}))", [&](const WebRequest& r, WebResponse&) { called = "test " + r.matches[1]; });
    router.get(R"(/tests/(\d{1,18})/charts/([1-6])\.png)",
               [&](const WebRequest& r, WebResponse&) { called = "chart " + r.matches[1] + " " + r.matches[2]; });
    // The 19-digit number is one longer than the pattern allows.
    const struct {
        const char* path;
        const char* called; // "" when no route
    } cases[] = {
        {"/", "list"},         {"/tests/17", "test 17"}, {"/tests/17/charts/6.png", "chart 17 6"},
        {"/tests/17/", ""},    {"/tests/x", ""},         {"/tests/17/charts/7.png", ""},
        {"/x/", ""},           {"/tests/1234567890123456789", ""},
    };
    for (const auto& c : cases) {
        WebRequest request;
        request.path = c.path;
        // Without this, a path with no route would still show the handler called before it.
        called.clear();
        WebResponse response;
        if (const WebHandler* handler = router.find(request)) (*handler)(request, response);
        EXPECT_EQ(called, c.called) << c.path;
    }
}

} // namespace
} // namespace qvn
