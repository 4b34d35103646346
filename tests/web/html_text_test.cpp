#include "web/html_text.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(EscapeHtml, MarkupBecomesText) {
    EXPECT_EQ(escapeHtml("<script>alert(1)</script>"), "&lt;script&gt;alert(1)&lt;/script&gt;");
    EXPECT_EQ(escapeHtml("a\" onmouseover='x' & b"), "a&quot; onmouseover=&#39;x&#39; &amp; b");
    EXPECT_EQ(escapeHtml("K12 PT7"), "K12 PT7");
}

TEST(EscapeHtml, BytesThatAreNoUtf8BecomeTheReplacementCharacter) {
    const std::string replaced = "\xEF\xBF\xBD";
    const struct {
        std::string text, escaped;
    } cases[] = {
        {"line-\xFF", "line-" + replaced},                 // never a UTF-8 byte
        {"\xC3", replaced},                                // cut short
        {"\xC3(", replaced + "("},                         // a lead without its continuation
        {"\xC0\xAF", replaced + replaced},                 // overlong '/'
        {"\xED\xA0\x80", replaced + replaced + replaced}, // a surrogate
        {"\xF4\x90\x80\x80", replaced + replaced + replaced + replaced}, // beyond U+10FFFF
        {"\x80<", replaced + "&lt;"},                      // a stray continuation, markup after it still escaped
        {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x80\x93", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x80\x93"}, // valid, kept
        {"\xF0\x9F\x8E\x9E", "\xF0\x9F\x8E\x9E"}, // four bytes, kept
    };
    for (const auto& c : cases) EXPECT_EQ(escapeHtml(c.text), c.escaped) << c.text;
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
