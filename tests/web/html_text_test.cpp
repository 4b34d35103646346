/*
 * Checks the escaping of text for HTML, where both kinds of quote are replaced so that it also
 * fits inside attributes, and for query values.
 */
#include "web/html_text.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(EscapeHtml, MarkupBecomesText) {
    EXPECT_EQ(escapeHtml("<script>alert(1)</script>"), "&lt;script&gt;alert(1)&lt;/script&gt;");
    EXPECT_EQ(escapeHtml("a\" onmouseover='x' & b"), "a&quot; onmouseover=&#39;x&#39; &amp; b");
    EXPECT_EQ(escapeHtml("K12 PT7"), "K12 PT7");
}

TEST(EncodeQueryValue, KeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(encodeQueryValue("K12"), "K12");
    EXPECT_EQ(encodeQueryValue("NO DATA"), "NO%20DATA");
    EXPECT_EQ(encodeQueryValue("a&b=c#d"), "a%26b%3Dc%23d");
    // A byte beyond ASCII is encoded by itself, not as UTF-8.
    EXPECT_EQ(encodeQueryValue("\x81"), "%81");
}

} // namespace
} // namespace qvn
