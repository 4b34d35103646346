#include "web/web_query.h"

#include "measurement/key_figures.h"
#include "web/html_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

namespace qvn {

namespace {

constexpr size_t LongestFilterValue = 64;

const std::set<std::string> SelectionKeys = {"since", "until", "batch", "product", "coater", "station", "verdict", "roll"};

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

class Reader {
public:
    Reader(const QueryParameters& parameters, std::set<std::string> extraKeys) : parameters_(parameters) {
        extraKeys.insert(SelectionKeys.begin(), SelectionKeys.end());
        for (const auto& [key, value] : parameters) {
            if (!extraKeys.contains(key)) throw BadQuery("unknown filter '" + key + "'");
            if (parameters.count(key) > 1) throw BadQuery("'" + key + "' is given more than once");
            if (value.size() > LongestFilterValue)
                throw BadQuery("'" + key + "' is longer than " + std::to_string(LongestFilterValue) + " characters");
        }
    }

    std::string text(const std::string& key) const {
        const auto it = parameters_.find(key);
        return it == parameters_.end() ? std::string() : it->second;
    }

    std::optional<IsoTime> time(const std::string& key) const {
        const std::string value = text(key);
        if (value.empty()) return std::nullopt;
        auto parsed = parseIsoTime(value);
        if (!parsed) throw BadQuery("'" + key + "' wants a date like 2026-12-24 or a time like 2026-12-24T08:15");
        return parsed;
    }

    int64_t number(const std::string& key, int64_t lowest, int64_t highest, int64_t otherwise) const {
        const std::string value = text(key);
        if (value.empty()) return otherwise;
        int64_t n = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (ec != std::errc() || end != value.data() + value.size() || n < lowest || n > highest)
            throw BadQuery("'" + key + "' wants a whole number from " + std::to_string(lowest) + " to " +
                           std::to_string(highest));
        return n;
    }

    TestSelection selection() const {
        TestSelection s{text("since"),   text("until"),  time("since"),   time("until"),
                        text("batch"),   text("product"), text("coater"), text("station"),
                        upper(text("verdict")), text("roll")};
        if (!s.verdict.empty() &&
            std::none_of(std::begin(VerdictChoices), std::end(VerdictChoices),
                         [&](const char* v) { return s.verdict == v; }))
            throw BadQuery("'verdict' is one of PASS, FAIL, NO DATA, NOT JUDGED");
        return s;
    }

private:
    const QueryParameters& parameters_;
};

} // namespace

TestListQuery parseTestListQuery(const QueryParameters& parameters) {
    const Reader reader(parameters, {"before", "limit"});
    TestListQuery query;
    query.selection = reader.selection();
    query.before = reader.number("before", 1, INT64_MAX, 0);
    query.pageSize = static_cast<int>(reader.number("limit", 1, LargestPageSize, DefaultPageSize));
    return query;
}

TrendQuery parseTrendQuery(const QueryParameters& parameters) {
    const Reader reader(parameters, {"figure", "points"});
    TrendQuery query;
    query.selection = reader.selection();
    query.figure = reader.text("figure");
    const std::vector<std::string> figures = keyFigureNames();
    if (query.figure.empty()) query.figure = DefaultTrendFigure;
    if (std::find(figures.begin(), figures.end(), query.figure) == figures.end())
        throw BadQuery("'figure' names no key figure (see /api/figures)");
    query.points = static_cast<int>(reader.number("points", 2, LargestTrendPoints, DefaultTrendPoints));
    return query;
}

std::string selectionQuery(const TestSelection& selection) {
    std::string query;
    const auto add = [&](const char* key, const std::string& value) {
        if (value.empty()) return;
        query += (query.empty() ? "" : "&") + std::string(key) + "=" + encodeQueryValue(value);
    };
    add("since", selection.since);
    add("until", selection.until);
    add("batch", selection.batch);
    add("product", selection.product);
    add("coater", selection.coater);
    add("station", selection.station);
    add("verdict", selection.verdict);
    add("roll", selection.roll);
    return query;
}

std::optional<int64_t> parseRecordNumber(const std::string& text) {
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n < 1) return std::nullopt;
    return n;
}

} // namespace qvn
