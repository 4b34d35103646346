#pragma once
// The files the pages load, built into the program (the stylesheet, the trend
// chart's script, and the vendored uPlot), so the view never fetches anything
// from elsewhere and needs no files beside the binary.
#include <string_view>

namespace qvn {

struct WebAsset {
    std::string_view path;        // "/static/style.css"
    std::string_view contentType; // "text/css; charset=utf-8"
    std::string_view content;
};

// nullptr for a path that is no asset.
const WebAsset* findWebAsset(std::string_view path);

} // namespace qvn
