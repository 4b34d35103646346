#pragma once
// The view's routes: a path pattern and its handler, one line each. Every
// route answers GET (and so HEAD); the whole path has to match its pattern.
#include "web/web_exchange.h"

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace qvn {

using WebHandler = std::function<void(const WebRequest&, WebResponse&)>;

class WebRouter {
public:
    void get(const std::string& pattern, WebHandler handler);

    // The first route whose pattern matches the path, with the request's
    // matches filled in from it; nullptr when none does.
    const WebHandler* find(WebRequest& request) const;

private:
    struct Route {
        std::regex pattern;
        WebHandler handler;
    };
    std::vector<Route> routes_;
};

} // namespace qvn
