/*
 * Turns the parameters of a request into typed queries for the catalogue, and writes query strings
 * from such queries. Each query parser first builds a Reader, which refuses unknown, repeated and
 * overlong parameters, and then fetches its values from it, so later steps only judge single
 * values. A refusal is thrown as BadQuery with the parameter's name in the message;
 * parseRecordNumber alone answers with an empty optional instead. No state is shared between
 * calls, and the key figure names are asked for afresh each time.
 */
#include "web/web_query.h"

#include "measurement/key_figures.h"
#include "web/html_text.h"
#include "web/test_summary_queries.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

namespace qvn {

namespace {

// Counted in bytes: a value of 64 passes, one of 65 is refused, and a letter outside ASCII takes
// two or more in UTF-8.
constexpr size_t LongestFilterValue = 64;

// Accepted by every query parser here, since Reader adds them to the page's own keys. A key added
// here also needs its place in Reader::selection and in selectionQuery, or it is accepted without
// effect or lost from the query strings.
const std::set<std::string> SelectionKeys = {"since", "until", "batch", "product", "coater", "station", "verdict", "roll"};

std::string upper(std::string text) {
    // toupper is undefined for negative values other than EOF, and a plain char above 0x7F can be
    // negative, hence the cast.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Checks all keys on construction and then hands out values by key. It keeps a reference to the
// parameters, so it must not outlive them. A key left out and a key with an empty value read
// alike.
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

    // An empty optional means not given; text that is given but is no time throws, so a caller
    // cannot confuse the two.
    std::optional<IsoTime> time(const std::string& key) const {
        const std::string value = text(key);
        if (value.empty()) return std::nullopt;
        auto parsed = parseIsoTime(value);
        if (!parsed) throw BadQuery("'" + key + "' wants a date like 2026-12-24 or a time like 2026-12-24T08:15");
        return parsed;
    }

    // The fallback is returned without the range check, so it may lie outside the range as a mark
    // for not given: before accepts 1 and up, and its fallback is 0.
    int64_t number(const std::string& key, int64_t lowest, int64_t highest, int64_t otherwise) const {
        const std::string value = text(key);
        if (value.empty()) return otherwise;
        int64_t n = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // from_chars stops at the first character it cannot use, so the end check refuses "12a".
        // It takes neither a leading space nor a plus sign, and a number too large for int64_t
        // sets ec.
        if (ec != std::errc() || end != value.data() + value.size() || n < lowest || n > highest)
            throw BadQuery("'" + key + "' wants a whole number from " + std::to_string(lowest) + " to " +
                           std::to_string(highest));
        return n;
    }

    TestSelection selection() const {
        // The values are placed by position, so their order must follow the members of
        // TestSelection. since and until are kept both as typed, for rebuilding query strings, and
        // as parsed times. The verdict is upper-cased before the comparison, so "no data" becomes
        // "NO DATA" and passes.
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

// A typed before=0 or limit=0 is refused; left out or empty, they become 0 and DefaultPageSize.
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
    // The default goes through the same check as a typed name, so sn_ratio has to stay among
    // keyFigureNames, or a trend without a figure would be refused.
    if (std::find(figures.begin(), figures.end(), query.figure) == figures.end())
        throw BadQuery("'figure' names no key figure (see /api/figures)");
    query.points = static_cast<int>(reader.number("points", 2, LargestTrendPoints, DefaultTrendPoints));
    return query;
}

TestSearchQuery parseTestSearchQuery(const QueryParameters& parameters) {
    const Reader reader(parameters,
                        {"roll", "operator", "match", "bus", "cause", "sort", "order", "before", "offset", "limit"});
    TestSearchQuery query;
    query.selection = reader.selection();
    query.roll = reader.text("roll");
    query.operatorName = reader.text("operator");
    const std::string match = reader.text("match");
    // Neither an empty value nor prefix touches query.match, which keeps its initial value; an
    // empty bus likewise leaves query.bench alone.
    if (match == "contains") query.match = TextMatch::Contains;
    else if (!match.empty() && match != "prefix") throw BadQuery("'match' is prefix or contains");
    const std::string bus = reader.text("bus");
    if (bus == "real") query.bench = BenchChoice::Real;
    else if (bus == "simulated") query.bench = BenchChoice::Simulated;
    else if (!bus.empty()) throw BadQuery("'bus' is real or simulated");
    if (const std::string cause = reader.text("cause"); !cause.empty()) {
        query.cause = parseCauseKey(cause);
        if (!query.cause) throw BadQuery("'cause' names no row of a measurement (as the export's columns: fr_16.5kHz)");
    }
    if (const std::string sort = reader.text("sort"); !sort.empty()) {
        const auto* choice = std::find_if(std::begin(OrderChoices), std::end(OrderChoices),
                                          [&](const OrderChoice& c) { return sort == c.key; });
        if (choice == std::end(OrderChoices)) throw BadQuery("'sort' names no column of the list");
        query.order = choice->order;
    }
    const std::string order = reader.text("order");
    if (!order.empty() && order != "asc" && order != "desc") throw BadQuery("'order' is asc or desc");
    // Only asc gives true; desc and a missing order both give false, whatever the sort column.
    query.ascending = order == "asc";
    query.before = reader.number("before", 1, INT64_MAX, 0);
    query.offset = static_cast<int>(reader.number("offset", 0, LargestSearch, 0));
    query.pageSize = static_cast<int>(reader.number("limit", 1, LargestPageSize, DefaultPageSize));
    return query;
}

OverviewQuery parseOverviewQuery(const QueryParameters& parameters) {
    const Reader reader(parameters, {});
    OverviewQuery query;
    query.selection = reader.selection();
    // A reference, so the days filled in below land in the returned query, both as text and as
    // time.
    TestSelection& s = query.selection;
    // Left out, the period is the last days up to today, as whole local days.
    const auto dayOf = [](std::time_t t) {
        std::tm local{};
        localtime_r(&t, &local);
        char text[16];
        std::strftime(text, sizeof text, "%Y-%m-%d", &local);
        return std::string(text);
    };
    // until is settled first because a missing since is counted back from it.
    if (!s.untilTime) {
        s.until = dayOf(std::time(nullptr));
        s.untilTime = parseIsoTime(s.until);
    }
    if (!s.sinceTime) {
        // Noon, so that a change of summer time between them cannot move the day.
        std::tm day{};
        const std::time_t until = s.untilTime->time;
        localtime_r(&until, &day);
        day.tm_hour = 12;
        // Both end days count, hence one less than OverviewDays: from 10 March 2026 the day
        // becomes 10 - 29 = -19, which mktime carries back to 9 February, giving 20 days in
        // February and 10 in March.
        day.tm_mday -= OverviewDays - 1;
        s.since = dayOf(std::mktime(&day));
        s.sinceTime = parseIsoTime(s.since);
    }
    // Equal times pass. A since in the future without an until is caught here too, as until is
    // then today.
    if (s.sinceTime->time > s.untilTime->time) throw BadQuery("'since' is after 'until'");
    return query;
}

std::string searchFiltersQuery(const TestSearchQuery& query) {
    std::string text = selectionQuery(query.selection);
    const auto add = [&](const char* key, const std::string& value) {
        if (value.empty()) return;
        text += (text.empty() ? "" : "&") + std::string(key) + "=" + encodeQueryValue(value);
    };
    add("roll", query.roll);
    add("operator", query.operatorName);
    add("match", query.match == TextMatch::Contains ? "contains" : "");
    add("bus", query.bench == BenchChoice::Real ? "real" : query.bench == BenchChoice::Simulated ? "simulated" : "");
    add("cause", query.cause ? causeKey(*query.cause) : "");
    return text;
}

std::string searchOrderQuery(const TestSearchQuery& query) {
    std::string text = searchFiltersQuery(query);
    // Stored order, descending, is written as no sort and no order at all.
    if (query.order == TestOrder::Stored && !query.ascending) return text;
    for (const OrderChoice& c : OrderChoices)
        if (c.order == query.order) text += (text.empty() ? "sort=" : "&sort=") + std::string(c.key);
    // The ampersand needs text before it: the loop has added a sort key by now, provided that
    // every TestOrder has a row in OrderChoices. Stored ascending adds sort=stored&order=asc.
    if (query.ascending) text += "&order=asc";
    return text;
}

GrrQuery parseGrrQuery(const QueryParameters& parameters) {
    const Reader reader(parameters, {"figure"});
    GrrQuery query{reader.selection(), reader.text("figure")};
    const std::vector<std::string> figures = keyFigureNames();
    // An empty figure is let through and stays empty, where parseTrendQuery puts in its default.
    if (!query.figure.empty() && std::find(figures.begin(), figures.end(), query.figure) == figures.end())
        throw BadQuery("'figure' names no key figure (see /api/figures)");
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
    // "0", "-5" and "12x" all give no number, and so do digits beyond int64_t; "007" is 7.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n < 1) return std::nullopt;
    return n;
}

} // namespace qvn
