/*
 * Checks how applyRange cuts a finished response down to the bytes a request asks for. Each case
 * sends a ten-byte body through rangedAnswer and looks at status, body and Content-Range together,
 * since a partial answer needs all three to agree.
 */
#include "web/byte_range.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

struct RangeCase {
    const char* range;
    int status;
    const char* body;         // of "0123456789"
    const char* contentRange; // "" when none
};

// An empty range or ifRange leaves that header out instead of sending it empty. The range header
// is named in lower case, so the 206 cases also need it found in that spelling.
WebResponse rangedAnswer(const std::string& range, int status = 200, const std::string& ifRange = "") {
    WebRequest request;
    if (!range.empty()) request.headers.emplace_back("range", range);
    if (!ifRange.empty()) request.headers.emplace_back("If-Range", ifRange);
    WebResponse response;
    response.status = status;
    response.setContent("0123456789", "text/plain");
    applyRange(request, response);
    return response;
}

// A range that can be read but holds no byte of the body gets 416, while one that cannot be read
// is ignored and gets 200. Ends are clipped to the last byte, 9, and a suffix counts from the end:
// -3 starts at 10 - 3 = 7.
TEST(ByteRange, OneRangeAtMostElseTheWholeBody) {
    const RangeCase cases[] = {
        {"", 200, "0123456789", ""},
        {"bytes=2-4", 206, "234", "bytes 2-4/10"},
        {"bytes=0-0", 206, "0", "bytes 0-0/10"},
        {"bytes=7-", 206, "789", "bytes 7-9/10"},
        {"bytes=5-999", 206, "56789", "bytes 5-9/10"},
        {"bytes=-3", 206, "789", "bytes 7-9/10"},
        {"bytes=-30", 206, "0123456789", "bytes 0-9/10"},
        {" bytes= 1-2 ", 206, "12", "bytes 1-2/10"},
        {"bytes=10-", 416, "", "bytes */10"},
        {"bytes=99-100", 416, "", "bytes */10"},
        {"bytes=-0", 416, "", "bytes */10"},
        // Several ranges, overlapping or not: the whole body once.
        {"bytes=0-,0-", 200, "0123456789", ""},
        {"bytes=0-1,3-4", 200, "0123456789", ""},
        // What cannot be read is no range.
        {"bytes=4-2", 200, "0123456789", ""},
        {"bytes=a-b", 200, "0123456789", ""},
        {"bytes=-", 200, "0123456789", ""},
        {"items=0-1", 200, "0123456789", ""},
        {"bytes=1-2x", 200, "0123456789", ""},
        {"bytes=99999999999999999999999-", 200, "0123456789", ""},
    };
    for (const RangeCase& c : cases) {
        const WebResponse response = rangedAnswer(c.range);
        EXPECT_EQ(response.status, c.status) << c.range;
        EXPECT_EQ(response.body, c.body) << c.range;
        EXPECT_EQ(response.header("Content-Range"), c.contentRange) << c.range;
    }
}

// 1501 ranges that each ask for everything would add up to 15010 bytes if they were served one by
// one.
TEST(ByteRange, OverlappingRangesNeverMultiplyTheBody) {
    std::string many = "bytes=0-";
    for (int k = 0; k < 1500; ++k) many += ",0-";
    const WebResponse response = rangedAnswer(many);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body.size(), 10u);
}

// An error keeps its own status and full body, because the range was meant for the content and not
// for the error text.
TEST(ByteRange, NeverOnAnErrorNorWithAnIfRange) {
    for (int status : {400, 404, 416, 500, 503}) {
        const WebResponse response = rangedAnswer("bytes=0-1", status);
        EXPECT_EQ(response.status, status);
        EXPECT_EQ(response.body, "0123456789");
        EXPECT_EQ(response.header("Content-Range"), "");
    }
    // The view gives no validators: an If-Range never matches.
    EXPECT_EQ(rangedAnswer("bytes=0-1", 200, "\"abc\"").status, 200);
}

} // namespace
} // namespace qvn
