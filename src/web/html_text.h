#pragma once
// Text put into HTML: every typed value goes through escapeHtml, so a value
// such as <script> shows as text and never becomes markup.
#include <string>
#include <string_view>

namespace qvn {

// & < > " ' as character references, valid for element text and quoted
// attributes; bytes that are no UTF-8 become U+FFFD.
std::string escapeHtml(std::string_view text);

// A query string value percent-encoded (RFC 3986 unreserved characters kept).
std::string encodeQueryValue(std::string_view text);

} // namespace qvn
