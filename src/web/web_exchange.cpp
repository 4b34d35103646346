/*
 * Looks headers up by name in any letter case, for requests and responses alike; the first match
 * counts, and an absent header reads as empty.
 */
#include "web/web_exchange.h"

#include <strings.h>

namespace qvn {

namespace {

// Equal sizes come first: strncasecmp compares only the given count, so "Host" would otherwise
// match "Hostname".
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

template <typename Headers> std::string valueOf(const Headers& headers, std::string_view name) {
    for (const auto& [key, value] : headers)
        if (sameName(key, name)) return value;
    return {};
}

} // namespace

std::string WebRequest::header(std::string_view name) const { return valueOf(headers, name); }

void WebResponse::setContent(std::string content, std::string type) {
    body = std::move(content);
    contentType = std::move(type);
}

void WebResponse::setHeader(const std::string& name, std::string value) {
    for (auto& [key, old] : headers)
        if (sameName(key, name)) {
            old = std::move(value);
            return;
        }
    headers.emplace_back(name, std::move(value));
}

std::string WebResponse::header(std::string_view name) const { return valueOf(headers, name); }

} // namespace qvn
