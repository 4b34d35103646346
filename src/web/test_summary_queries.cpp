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

std::string folded(const std::string& text) {
    std::string out = trimmedField(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool textMatches(const std::string& wanted, const std::string& value, TextMatch match) {
    if (wanted.empty()) return true;
    const std::string w = folded(wanted), v = folded(value);
    return match == TextMatch::Prefix ? v.starts_with(w) : v.find(w) != std::string::npos;
}

// The UTC texts the stored times are compared with: at or after `from`, before `before`.
struct TimeWindow {
    std::string from, before;
    bool holds(const std::string& storedAt) const {
        return (from.empty() || storedAt >= from) && (before.empty() || storedAt < before);
    }
};

TimeWindow windowOf(const TestSelection& s) {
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
    case TestOrder::Stored:
    case TestOrder::Verdict: break;
    }
    return {};
}

void sortTests(std::vector<TestSummary>& tests, TestOrder order, bool ascending) {
    // Equal keys keep newest first, whatever the direction.
    const auto newer = [](const TestSummary& a, const TestSummary& b) { return a.record > b.record; };
    if (order == TestOrder::Stored) {
        if (ascending) std::reverse(tests.begin(), tests.end());
        return;
    }
    std::stable_sort(tests.begin(), tests.end(), [&](const TestSummary& a, const TestSummary& b) {
        if (order == TestOrder::Verdict) {
            const int ra = verdictRank(a.verdict), rb = verdictRank(b.verdict);
            if (ra != rb) return ascending ? ra < rb : ra > rb;
            return newer(a, b);
        }
        const std::string ka = sortText(a, order), kb = sortText(b, order);
        if (ka != kb) return ascending ? ka < kb : ka > kb;
        return newer(a, b);
    });
}

void count(YieldCount& c, Verdict verdict) {
    ++c.tests;
    if (verdict == Verdict::Pass) ++c.passed;
    if (verdict == Verdict::Fail) ++c.failed;
}

std::vector<YieldCount> mostFirst(const std::map<std::string, YieldCount>& counts) {
    std::vector<YieldCount> out;
    for (const auto& [key, c] : counts) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const YieldCount& a, const YieldCount& b) { return a.tests > b.tests; });
    return out;
}

std::string dayText(const std::tm& day) {
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

// Every local day from the one of `since` to the one of `until`.
std::vector<std::string> daysOf(const TestSelection& s) {
    std::vector<std::string> days;
    if (!s.sinceTime || !s.untilTime) return days;
    std::tm day{};
    const std::time_t start = s.sinceTime->time;
    localtime_r(&start, &day);
    std::tm last{};
    const std::time_t end = s.untilTime->time;
    localtime_r(&end, &last);
    const std::string lastDay = dayText(last);
    day.tm_hour = 12; // noon: a change of summer time never skips a day
    while (static_cast<int>(days.size()) < MostDays) {
        const std::string text = dayText(day);
        if (text > lastDay) break;
        days.push_back(text);
        ++day.tm_mday;
        std::mktime(&day);
    }
    return days;
}

} // namespace

TestSummary summaryOf(const StoredTest& test) {
    TestSummary s;
    s.record = test.recordNumber;
    s.storedAt = test.storedAt;
    s.station = test.station;
    s.identification = test.identification().text;
    s.verdict = test.verdict().verdict;
    for (const MeasurementVerdict& m : test.verdict().measurements)
        s.failingRows.insert(s.failingRows.end(), m.failingRows.begin(), m.failingRows.end());
    return s;
}

std::string whyText(const TestSummary& test) {
    return test.failingRows.empty() ? std::string() : failingRowText(test.failingRows.front());
}

std::string causeKey(const FailureCause& cause) {
    const RowTable& table = rowTable(cause.measurement);
    for (size_t r = 0; r < table.rows.size(); ++r)
        if (table.rows[r].label == cause.label) return table.column(r);
    for (const FigureRow& figure : table.figures)
        if (figure.label == cause.label) return std::string(figure.column);
    return std::string(table.columnPrefix) + "_" + cause.label;
}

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
    return 3;
}

bool searchMatches(const TestSearchQuery& q, const TestSummary& t) {
    const TestSelection& s = q.selection;
    const HeaderFile& id = t.identification;
    if (!windowOf(s).holds(t.storedAt)) return false;
    if (!s.verdict.empty() && verdictWord(t.verdict) != s.verdict) return false;
    if (!textMatches(s.batch, id.oxideBatch, q.match) || !textMatches(s.product, id.productType, q.match) ||
        !textMatches(s.coater, id.coater, q.match) || !textMatches(s.station, t.station, q.match) ||
        !textMatches(q.operatorName, id.operatorName, q.match))
        return false;
    if (!q.roll.empty() && !textMatches(q.roll, id.rollNumber, q.match) && !textMatches(q.roll, rollName(id), q.match))
        return false;
    // A test that does not say which bench measured it is in no bus's search.
    if (!q.bus.empty() && folded(t.bus) != folded(q.bus)) return false;
    if (q.cause && std::none_of(t.failingRows.begin(), t.failingRows.end(), [&](const FailingRow& row) {
            return row.measurement == q.cause->measurement && row.label == q.cause->label;
        }))
        return false;
    return true;
}

TestSearchResult searchSummaries(const std::vector<TestSummary>& newestFirst, const TestSearchQuery& query, bool cut) {
    TestSearchResult result;
    result.cut = cut;
    result.newest = newestFirst.empty() ? 0 : newestFirst.front().record;
    std::vector<TestSummary> found;
    for (const TestSummary& test : newestFirst)
        if (searchMatches(query, test)) found.push_back(test);
    result.matching = static_cast<int64_t>(found.size());
    if (query.before > 0)
        std::erase_if(found, [&](const TestSummary& test) { return test.record >= query.before; });
    sortTests(found, query.order, query.ascending);
    const size_t first = std::min(found.size(), static_cast<size_t>(std::max(query.offset, 0)));
    const size_t last = std::min(found.size(), first + static_cast<size_t>(query.pageSize));
    result.tests.assign(found.begin() + static_cast<std::ptrdiff_t>(first), found.begin() + static_cast<std::ptrdiff_t>(last));
    result.more = last < found.size();
    return result;
}

Overview overviewOf(const std::vector<TestSummary>& newestFirst, const OverviewQuery& query, bool cut) {
    Overview overview;
    overview.cut = cut;
    overview.newest = newestFirst.empty() ? 0 : newestFirst.front().record;
    TestSearchQuery within;
    within.selection = query.selection;
    std::map<std::string, YieldCount> days, stations, products, batches, coaters;
    for (const std::string& day : daysOf(query.selection)) days[day].key = day;
    std::map<FailureCause, int> causes;
    for (const TestSummary& t : newestFirst) {
        if (!searchMatches(within, t)) continue;
        ++overview.tests;
        const auto tally = [&](std::map<std::string, YieldCount>& counts, const std::string& key) {
            YieldCount& c = counts[key];
            c.key = key;
            count(c, t.verdict);
        };
        if (const auto day = days.find(localDay(t.storedAt)); day != days.end()) count(day->second, t.verdict);
        tally(stations, trimmedField(t.station));
        tally(products, trimmedField(t.identification.productType));
        tally(batches, trimmedField(t.identification.oxideBatch));
        tally(coaters, trimmedField(t.identification.coater));
        // A test counts once for each row it failed on.
        std::vector<FailureCause> rows;
        for (const FailingRow& row : t.failingRows) rows.push_back({row.measurement, row.label});
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        for (const FailureCause& cause : rows) ++causes[cause];
        if (t.verdict == Verdict::Fail && static_cast<int>(overview.lastFailures.size()) < query.lastFailures)
            overview.lastFailures.push_back(t);
    }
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

std::string localDay(const std::string& storedAt) {
    const auto time = storedTime(storedAt);
    if (!time) return {};
    std::tm local{};
    localtime_r(&*time, &local);
    return dayText(local);
}

} // namespace qvn
