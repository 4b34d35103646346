/*
 * Keeps regex routes in the order they were added and hands out the first whose pattern matches
 * the whole path.
 */
#include "web/web_router.h"

namespace qvn {

void WebRouter::get(const std::string& pattern, WebHandler handler) {
    routes_.push_back({std::regex(pattern, std::regex::ECMAScript | std::regex::optimize), std::move(handler)});
}

const WebHandler* WebRouter::find(WebRequest& request) const {
    std::smatch match;
    for (const Route& route : routes_) {
        if (!std::regex_match(request.path, match, route.pattern)) continue;
        // Index 0 holds the whole path, so a pattern's groups start at 1.
        request.matches.assign(match.begin(), match.end());
        return &route.handler;
    }
    return nullptr;
}

} // namespace qvn
