/*
 * Searches, sorts, pages and counts test summaries in memory. Stored tests are reduced to
 * summaries, and both the search and the overview run these through one matcher that prepares its
 * texts and times once. The input has to be sorted newest first: the newest record, the stored
 * order and the latest failures are read from position, not from a comparison. Failure causes also
 * convert to and from column names, so that a query can carry them as a key.
 */
#include "web/test_summary_queries.h"

#include "export/stored_test_filter.h"
#include "measurement/row_table.h"
#include "verdict/verdict_text.h"
#include "web/page_layout.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace qvn {

namespace {

// Longest period the overview counts day by day.
constexpr int MostDays = 400;

// Trimmed and in lower case, for search texts and sort keys. The cast to unsigned char is needed
// because tolower is undefined for negative values, which bytes beyond ASCII can be.
std::string folded(const std::string& text) {
    std::string out = trimmedField(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Only shortens the view, so nothing is copied; the result lives as long as the text it was made
// from.
std::string_view withoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool sameFolded(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// `wanted` is folded already; nothing is copied, as this runs for every test of the archive's newest.
bool textMatches(const std::string& wanted, std::string_view value, TextMatch match) {
    // An empty search text filters nothing out.
    if (wanted.empty()) return true;
    value = withoutTrailingBlanks(value);
    // The size test must come first: std::equal would otherwise read past the end of a shorter
    // value. "k12" meets "K124507  " as a prefix but not "K1".
    if (match == TextMatch::Prefix)
        return value.size() >= wanted.size() && std::equal(wanted.begin(), wanted.end(), value.begin(), sameFolded);
    return std::search(value.begin(), value.end(), wanted.begin(), wanted.end(), sameFolded) != value.end();
}

// The UTC texts the stored times are compared with: at or after `from`, before `before`.
struct TimeWindow {
    std::string from, before;
    // An empty bound is open. Comparing texts gives time order only while both sides have the
    // archive's one fixed form.
    bool holds(const std::string& storedAt) const {
        return (from.empty() || storedAt >= from) && (before.empty() || storedAt < before);
    }
};

TimeWindow windowOf(const TestSelection& s) {
    // The bounds are taken from the archive filter's own scan, so they have the form of the stored
    // times and the conversion exists once.
    StoredTestFilter filter;
    filter.since = s.sinceTime;
    filter.until = s.untilTime;
    const RecordScan scan = filter.scan();
    return {scan.storedFrom, scan.storedBefore};
}

std::string sortText(const TestSummary& t, TestOrder order) {
    const HeaderFile& id = t.identification;
    switch (order) {
    case TestOrder::Station: return folded(t.station);
    case TestOrder::Batch: return folded(id.oxideBatch);
    case TestOrder::Product: return folded(id.productType);
    case TestOrder::Coater: return folded(id.coater);
    case TestOrder::Roll: return folded(rollName(id));
    case TestOrder::Operator: return folded(id.operatorName);
    case TestOrder::Why: return folded(whyText(t));
    // sortTests handles these two before it asks for a text, so the empty result below is not used
    // for ordering there.
    case TestOrder::Stored:
    case TestOrder::Verdict: break;
    }
    return {};
}

void sortTests(std::vector<const TestSummary*>& tests, TestOrder order, bool ascending) {
    if (order == TestOrder::Stored) {
        // The tests arrive newest first, so descending needs no work and ascending is a plain
        // reversal.
        if (ascending) std::reverse(tests.begin(), tests.end());
        return;
    }
    // Equal keys keep newest first, whatever the direction.
    const auto before = [ascending](const auto& a, const auto& b, int64_t recordA, int64_t recordB) {
        // With records 41 and 57 of the same batch, 57 comes first whether the batches go up or
        // down; only unequal keys follow `ascending`.
        if (a != b) return ascending ? a < b : b < a;
        return recordA > recordB;
    };
    // Sorted by rank number, not by word: ascending puts failed tests first and passed ones last.
    if (order == TestOrder::Verdict) {
        std::stable_sort(tests.begin(), tests.end(), [&](const TestSummary* a, const TestSummary* b) {
            return before(verdictRank(a->verdict), verdictRank(b->verdict), a->record, b->record);
        });
        return;
    }
    // The sort texts once a test, not once a comparison.
    std::vector<std::pair<std::string, const TestSummary*>> keyed;
    for (const TestSummary* t : tests) keyed.emplace_back(sortText(*t, order), t);
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        return before(a.first, b.first, a.second->record, b.second->record);
    });
    // Writes the sorted pointers back over the caller's vector; the summaries themselves do not
    // move.
    for (size_t k = 0; k < keyed.size(); ++k) tests[k] = keyed[k].second;
}

// NoData and NotJudged raise only `tests`, so passed and failed need not add up to it.
void count(YieldCount& c, Verdict verdict) {
    ++c.tests;
    if (verdict == Verdict::Pass) ++c.passed;
    if (verdict == Verdict::Fail) ++c.failed;
}

std::vector<YieldCount> mostFirst(const std::map<std::string, YieldCount>& counts) {
    std::vector<YieldCount> out;
    for (const auto& [key, c] : counts) out.push_back(c);
    // The map delivers its entries in key order and the sort is stable, so keys with equal counts
    // stay in alphabetical order.
    std::stable_sort(out.begin(), out.end(), [](const YieldCount& a, const YieldCount& b) { return a.tests > b.tests; });
    return out;
}

std::string dayText(const std::tm& day) {
    char text[16];
    // Year first and zero-padded, so that comparing two day texts compares the dates; daysOf and
    // the overview's map rely on it.
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

// Every local day from the one of `since` to the one of `until`.
std::vector<std::string> daysOf(const TestSelection& s) {
    std::vector<std::string> days;
    // Without both ends there is no range to list, and the overview then has no daily counts.
    if (!s.sinceTime || !s.untilTime) return days;
    std::tm day{};
    const std::time_t start = s.sinceTime->time;
    localtime_r(&start, &day);
    std::tm last{};
    const std::time_t end = s.untilTime->time;
    localtime_r(&end, &last);
    const std::string lastDay = dayText(last);
    day.tm_hour = 12; // noon: a change of summer time never skips a day
    // The cap keeps the first MostDays days from the start. In a longer period, tests of later
    // days still count in the totals but have no day entry.
    while (static_cast<int>(days.size()) < MostDays) {
        const std::string text = dayText(day);
        // Checked before the day is added, so the last day is included, and a start after the end
        // gives an empty list.
        if (text > lastDay) break;
        days.push_back(text);
        ++day.tm_mday;
        // Normalises the day just raised: 32 December becomes 1 January of the next year.
        std::mktime(&day);
    }
    return days;
}

// A search with its texts folded and its times put in the archive's form once, for every test it meets.
class SearchMatcher {
public:
    // Keeps a reference to the query, which therefore has to outlive the matcher.
    explicit SearchMatcher(const TestSearchQuery& q)
        : q_(q), window_(windowOf(q.selection)), batch_(folded(q.selection.batch)),
          product_(folded(q.selection.product)), coater_(folded(q.selection.coater)),
          station_(folded(q.selection.station)), operator_(folded(q.operatorName)), roll_(folded(q.roll)) {}

    // A test must pass every condition that is set; an unset one lets it through. The verdict is
    // compared as an exact word, not by the query's match mode.
    bool operator()(const TestSummary& t) const {
        const HeaderFile& id = t.identification;
        if (!window_.holds(t.storedAt)) return false;
        if (!q_.selection.verdict.empty() && verdictWord(t.verdict) != q_.selection.verdict) return false;
        if (!textMatches(batch_, id.oxideBatch, q_.match) || !textMatches(product_, id.productType, q_.match) ||
            !textMatches(coater_, id.coater, q_.match) || !textMatches(station_, t.station, q_.match) ||
            !textMatches(operator_, id.operatorName, q_.match))
            return false;
        // One roll text is tried against both the bare roll number and the composed roll name, and
        // either is enough.
        if (!roll_.empty() && !textMatches(roll_, id.rollNumber, q_.match) &&
            !textMatches(roll_, rollName(id), q_.match))
            return false;
        // The right side is true for Simulated and false for Real, so a mismatch drops the test: a
        // simulated bench under Real compares true with false. A test without a bench is dropped
        // under both.
        if (q_.bench != BenchChoice::Any &&
            (!t.bench || simulatedBench(*t.bench) != (q_.bench == BenchChoice::Simulated)))
            return false;
        // Measurement and label must both agree, as a label alone does not say which measurement
        // it belongs to.
        if (q_.cause && std::none_of(t.failingRows.begin(), t.failingRows.end(), [&](const FailingRow& row) {
                return row.measurement == q_.cause->measurement && row.label == q_.cause->label;
            }))
            return false;
        return true;
    }

private:
    const TestSearchQuery& q_;
    TimeWindow window_;
    std::string batch_, product_, coater_, station_, operator_, roll_;
};

} // namespace

TestSummary summaryOf(const StoredTest& test) {
    TestSummary s;
    s.record = test.recordNumber;
    s.storedAt = test.storedAt;
    s.station = test.station;
    s.identification = test.identification().text;
    s.verdict = test.verdict().verdict;
    // Appended measurement by measurement, so the first entry is the first failure in measurement
    // order, which whyText shows.
    for (const MeasurementVerdict& m : test.verdict().measurements)
        s.failingRows.insert(s.failingRows.end(), m.failingRows.begin(), m.failingRows.end());
    s.bench = test.value.bench;
    return s;
}

std::string whyText(const TestSummary& test) {
    return test.failingRows.empty() ? std::string() : failingRowText(test.failingRows.front());
}

// Looks among the measurement's rows first and its figures second, and gives the column name of
// the match. A label found in neither becomes the table's prefix, an underscore and the label.
std::string causeKey(const FailureCause& cause) {
    const RowTable& table = rowTable(cause.measurement);
    for (size_t r = 0; r < table.rows.size(); ++r)
        if (table.rows[r].label == cause.label) return table.column(r);
    for (const FigureRow& figure : table.figures)
        if (figure.label == cause.label) return std::string(figure.column);
    return std::string(table.columnPrefix) + "_" + cause.label;
}

// The reverse of causeKey for column names. The first match over all tables wins, so going there
// and back needs column names that are unique across measurements; an unknown key gives nullopt.
std::optional<FailureCause> parseCauseKey(const std::string& key) {
    for (const RowTable& table : rowTables()) {
        for (size_t r = 0; r < table.rows.size(); ++r)
            if (table.column(r) == key) return FailureCause{table.measurement, std::string(table.rows[r].label)};
        for (const FigureRow& figure : table.figures)
            if (figure.column == key) return FailureCause{table.measurement, std::string(figure.label)};
    }
    return std::nullopt;
}

std::string causeLabel(const FailureCause& cause) {
    return std::string(rowTable(cause.measurement).name) + " " + cause.label;
}

int verdictRank(Verdict verdict) {
    switch (verdict) {
    case Verdict::Fail: return 0;
    case Verdict::NoData: return 1;
    case Verdict::NotJudged: return 2;
    case Verdict::Pass: return 3;
    }
    // Reached only by a value outside the enum, which then ranks with Pass.
    return 3;
}

TestSearchResult searchSummaries(const std::vector<TestSummary>& newestFirst, const TestSearchQuery& query, bool cut) {
    TestSearchResult result;
    result.cut = cut;
    // Taken before filtering, so it names the newest test given, even when that one does not
    // match.
    result.newest = newestFirst.empty() ? 0 : newestFirst.front().record;
    const SearchMatcher matches(query);
    // Pointers into `newestFirst`, so sorting moves no summaries and only those of the page are
    // copied.
    std::vector<const TestSummary*> found;
    for (const TestSummary& test : newestFirst)
        if (matches(test)) found.push_back(&test);
    // Counted before `before` removes anything, so the total stays the same from one page to the
    // next.
    result.matching = static_cast<int64_t>(found.size());
    if (query.before > 0)
        std::erase_if(found, [&](const TestSummary* test) { return test->record >= query.before; });
    sortTests(found, query.order, query.ascending);
    // A negative offset counts as 0, and one beyond the end gives an empty page. With 120 tests
    // found, offset 100 and page size 50, first is 100 and last is min(120, 150) = 120: 20 tests
    // and no more to follow.
    const size_t first = std::min(found.size(), static_cast<size_t>(std::max(query.offset, 0)));
    const size_t last = std::min(found.size(), first + static_cast<size_t>(query.pageSize));
    for (size_t k = first; k < last; ++k) result.tests.push_back(*found[k]);
    result.more = last < found.size();
    return result;
}

Overview overviewOf(const std::vector<TestSummary>& newestFirst, const OverviewQuery& query, bool cut) {
    Overview overview;
    overview.cut = cut;
    overview.newest = newestFirst.empty() ? 0 : newestFirst.front().record;
    // Left at its defaults apart from the selection: texts match as prefixes and any bench counts.
    TestSearchQuery within;
    within.selection = query.selection;
    const SearchMatcher matches(within);
    std::map<std::string, YieldCount> days, stations, products, batches, coaters;
    // Entering every day beforehand is what keeps days without tests in the result, with zero
    // counts.
    for (const std::string& day : daysOf(query.selection)) days[day].key = day;
    std::map<FailureCause, int> causes;
    for (const TestSummary& t : newestFirst) {
        if (!matches(t)) continue;
        ++overview.tests;
        const auto tally = [&](std::map<std::string, YieldCount>& counts, const std::string& key) {
            // Creates the entry when the key is first met. Tests with a blank field gather under
            // the empty key.
            YieldCount& c = counts[key];
            c.key = key;
            count(c, t.verdict);
        };
        // Looked up, never created: a test whose local day is not in the list adds no day but
        // still counts in the tallies below.
        if (const auto day = days.find(localDay(t.storedAt)); day != days.end()) count(day->second, t.verdict);
        tally(stations, trimmedField(t.station));
        tally(products, trimmedField(t.identification.productType));
        tally(batches, trimmedField(t.identification.oxideBatch));
        tally(coaters, trimmedField(t.identification.coater));
        // A test counts once for each row it failed on.
        std::vector<FailureCause> rows;
        for (const FailingRow& row : t.failingRows) rows.push_back({row.measurement, row.label});
        // std::unique removes only neighbouring duplicates, so the rows must be sorted first.
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        for (const FailureCause& cause : rows) ++causes[cause];
        // The first failures met are the latest because the input runs newest first.
        if (t.verdict == Verdict::Fail && static_cast<int>(overview.lastFailures.size()) < query.lastFailures)
            overview.lastFailures.push_back(t);
    }
    // Map order of the day texts is date order, so this gives oldest first without a sort.
    for (const auto& [day, c] : days) overview.days.push_back(c);
    overview.stations = mostFirst(stations);
    overview.products = mostFirst(products);
    overview.batches = mostFirst(batches);
    overview.coaters = mostFirst(coaters);
    for (const auto& [cause, tests] : causes) overview.pareto.push_back({cause, tests});
    std::stable_sort(overview.pareto.begin(), overview.pareto.end(),
                     [](const ParetoBar& a, const ParetoBar& b) { return a.tests > b.tests; });
    return overview;
}

// The stored time is UTC, so the day can differ from the one in its text: 23:30 UTC falls on the
// next day in a zone one hour ahead. A time that cannot be read gives an empty text, which matches
// no listed day.
std::string localDay(const std::string& storedAt) {
    const auto time = storedTime(storedAt);
    if (!time) return {};
    std::tm local{};
    localtime_r(&*time, &local);
    return dayText(local);
}

} // namespace qvn
