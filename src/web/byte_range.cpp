/*
 * Cuts a finished answer down to the part its Range header asks for. The header is parsed against
 * the body's size into a first and last byte, both within the body, or into a mark that nothing of
 * it can be had; the status, Content-Range and body are then changed to match. When the parser
 * gives nullopt, the answer keeps its 200 and its body.
 */
#include "web/byte_range.h"

#include <charconv>
#include <optional>

namespace qvn {

namespace {

struct Range {
    size_t first = 0;
    size_t last = 0; // inclusive
    bool unsatisfiable = false;
};

std::optional<size_t> number(std::string_view text) {
    size_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The digits have to fill the whole text: "5x" stops early and a number too big for size_t
    // sets an error, so both give nullopt.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// "bytes=A-B", "bytes=A-" or "bytes=-N" against a body of `size` bytes; nothing for any other form.
std::optional<Range> singleRange(std::string_view header, size_t size) {
    constexpr std::string_view Unit = "bytes=";
    header = trimmed(header);
    if (header.substr(0, Unit.size()) != Unit) return std::nullopt;
    const std::string_view spec = trimmed(header.substr(Unit.size()));
    if (spec.find(',') != std::string_view::npos) return std::nullopt;
    const size_t dash = spec.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view from = trimmed(spec.substr(0, dash)), to = trimmed(spec.substr(dash + 1));
    if (from.empty()) {
        const auto suffix = number(to);
        if (!suffix) return std::nullopt;
        if (*suffix == 0 || size == 0) return Range{.unsatisfiable = true};
        // With 1000 bytes, "-200" gives 800 to 999, and "-5000" is cut to the size and gives 0 to
        // 999.
        return Range{size - std::min(*suffix, size), size - 1};
    }
    const auto first = number(from);
    const auto last = to.empty() ? std::optional<size_t>(SIZE_MAX) : number(to);
    if (!first || !last || *last < *first) return std::nullopt;
    // This also catches an empty body, so size - 1 below cannot wrap round.
    if (*first >= size) return Range{.unsatisfiable = true};
    return Range{*first, std::min(*last, size - 1)};
}

} // namespace

void applyRange(const WebRequest& request, WebResponse& response) {
    if (response.status != 200) return;
    response.setHeader("Accept-Ranges", "bytes");
    const std::string header = request.header("Range");
    // The view sends no validators, so an If-Range never matches: the whole body.
    if (header.empty() || !request.header("If-Range").empty()) return;
    const auto range = singleRange(header, response.body.size());
    if (!range) return;
    // Taken before the body is cleared or cut, since Content-Range names the full length.
    const std::string size = std::to_string(response.body.size());
    if (range->unsatisfiable) {
        response.status = 416;
        response.body.clear();
        response.setHeader("Content-Range", "bytes */" + size);
        return;
    }
    response.status = 206;
    response.setHeader("Content-Range",
                       "bytes " + std::to_string(range->first) + "-" + std::to_string(range->last) + "/" + size);
    response.body = response.body.substr(range->first, range->last - range->first + 1);
}

} // namespace qvn
