// The list's search and sort and the overview's counts over tests in memory:
// the queries a table of tests will answer in SQL, worked out by hand here.
#include "web/test_summary_queries.h"

#include "web/overview_page.h"
#include "web/web_query.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// Sets only the fields that the searches, sorts and counts below read. Everything else keeps its
// default, the bench too, so a case about the bus has to fill in the bench itself.
TestSummary testOf(int64_t record, const std::string& storedAt, const std::string& station, const std::string& batch,
                   const std::string& product, const std::string& coater, const std::string& roll,
                   const std::string& operatorName, Verdict verdict, std::vector<FailingRow> rows = {}) {
    TestSummary t;
    t.record = record;
    t.storedAt = storedAt;
    t.station = station;
    t.identification.oxideBatch = batch;
    t.identification.productType = product;
    t.identification.coater = coater;
    t.identification.rollNumber = roll;
    t.identification.operatorName = operatorName;
    t.verdict = verdict;
    t.failingRows = std::move(rows);
    return t;
}

// At16k is the one row that two tests share, 6 and 2, so it is the only cause that the overview
// counts twice.
const FailingRow At16k{TestKind::FrequencyResponse, 1, "16.5kHz", "-2.7", "dB", "-1.4", "\u00b11.0"};
const FailingRow At20k{TestKind::FrequencyResponse, 0, "20kHz", "-4.0", "dB", "-1.4", "\u00b11.0"};
const FailingRow Compression{TestKind::MaximumOutput, 0, "1 dB compression 10,000Hz", "6.9", "dBm", "8.7", "at least 7.2"};

// Newest first, as the catalogue keeps them; stored times in UTC.
std::vector<TestSummary> tests() {
    // Expected lists without a sort rely on this order, 6 down to 1. The spellings vary in case
    // (K13 and k10, PT7 and pt7, Dana and DANA), and K1 is both a whole batch and the start of the
    // others, so a search that minded case or matched only whole values would find different
    // records. Changing a value here shifts the expected lists of several tests.
    return {testOf(6, "2026-12-24T09:00:00.000Z", "line-2", "K13", "PT9", "46", "128", "Dana", Verdict::Fail, {At16k, At20k}),
            testOf(5, "2026-12-24T08:00:00.000Z", "line-1", "k10", "PT7", "45", "127", "DANA", Verdict::Pass),
            testOf(4, "2026-12-23T23:30:00.000Z", "line-1", "K12", "pt7", "45", "012", "Sam", Verdict::Fail, {Compression}),
            testOf(3, "2026-12-23T10:00:00.000Z", "Line-3", "K12", "PT7", "47", "128", "sam", Verdict::NoData),
            testOf(2, "2026-12-22T10:00:00.000Z", "line-1", "K1", "PT8", "45", "201", "Ola", Verdict::Fail, {At16k}),
            testOf(1, "2026-12-20T10:00:00.000Z", "line-2", "K12", "PT7", "45", "09", "Ola", Verdict::NotJudged)};
}

// "a=1&b=2" as the server hands it over (no escapes in these).
QueryParameters parseQueryString(const std::string& text) {
    // Splits at each ampersand and then at the first equals sign. Empty text gives no parameters,
    // and a piece without an equals sign becomes a key with an empty value.
    QueryParameters parameters;
    size_t at = 0;
    while (at < text.size()) {
        // find gives npos for the last pair, and min turns that into the end of the text. For
        // "a=1&b=2" the pairs end at 3 and 7, and at then becomes 8, past the size of 7, which
        // ends the loop.
        const size_t end = std::min(text.find('&', at), text.size());
        const std::string pair = text.substr(at, end - at);
        const size_t equals = pair.find('=');
        parameters.emplace(pair.substr(0, equals), equals == std::string::npos ? "" : pair.substr(equals + 1));
        at = end + 1;
    }
    return parameters;
}

// Keeps the order of the result, so comparing these lists checks sorting and paging as well as
// which tests were found.
std::vector<int64_t> records(const TestSearchResult& result) {
    std::vector<int64_t> out;
    for (const TestSummary& t : result.tests) out.push_back(t.record);
    return out;
}

TEST(TestSummaryQueries, ASearchFindsByEveryFieldInAnyCaseFromItsStartOrAnywhere) {
    struct Case {
        const char* query;
        std::vector<int64_t> records;
    };
    // By its start, 12 finds rolls 128, 127 and 128 but not 012. The blank after K12 is ignored.
    // The since bound is inclusive: test 5, stored at exactly 08:00, is found from 08:00:00Z on.
    const Case cases[] = {
        {"", {6, 5, 4, 3, 2, 1}},
        {"roll=12", {6, 5, 3}},
        {"roll=12&match=contains", {6, 5, 4, 3, 1}}, // 012, and the name K124509
        {"roll=k1346", {6}}, // the roll's name: batch, coater and number
        {"operator=dana", {6, 5}},
        {"operator=AN&match=contains", {6, 5}},
        {"batch=k1", {6, 5, 4, 3, 2, 1}},
        {"batch=k10", {5}},
        {"batch=K12 ", {4, 3, 1}},
        {"product=pt7", {5, 4, 3, 1}},
        {"coater=4", {6, 5, 4, 3, 2, 1}},
        {"coater=46", {6}},
        {"station=LINE-1", {5, 4, 2}},
        {"station=3&match=contains", {3}},
        {"verdict=fail", {6, 4, 2}},
        {"cause=fr_16.5kHz", {6, 2}},
        {"cause=mo_compression_10000Hz", {4}},
        {"since=2026-12-23T00:00Z&until=2026-12-23T23:59Z", {4, 3}},
        {"since=2026-12-24T08:00:00Z", {6, 5}},
    };
    for (const Case& c : cases) {
        QueryParameters parameters = parseQueryString(c.query);
        const TestSearchResult result = searchSummaries(tests(), parseTestSearchQuery(parameters), false);
        EXPECT_EQ(records(result), c.records) << c.query;
        // These queries set no limit, and all six tests fit on one page, so the count of matches
        // equals the length of the list.
        EXPECT_EQ(result.matching, static_cast<int64_t>(c.records.size())) << c.query;
    }
}

// Real instruments or not: a simulated bench and a replay are not; a test stored
// before benches were kept is neither, so neither choice finds it.
TEST(TestSummaryQueries, TheBusChoiceKeepsTheTestsOfRealInstrumentsOrOfNone) {
    std::vector<TestSummary> all = tests();
    // all[k] holds record 6 - k, so the four benches go to records 6, 5, 4 and 3. Records 2 and 1
    // stay without one and turn up only when no bus is chosen.
    all[0].bench = TestBench{.bus = TestBench::Bus::Prologix, .address = "10.0.0.5:1234"};
    all[1].bench = TestBench{.bus = TestBench::Bus::Simulated};
    all[2].bench = TestBench{.bus = TestBench::Bus::Replay, .address = "t.jsonl"};
    all[3].bench = TestBench{.bus = TestBench::Bus::LinuxGpib, .address = "0"};
    const std::pair<const char*, std::vector<int64_t>> cases[] = {
        {"bus=real", {6, 3}}, {"bus=simulated", {5, 4}}, {"", {6, 5, 4, 3, 2, 1}}};
    for (const auto& [query, expected] : cases) {
        EXPECT_EQ(records(searchSummaries(all, parseTestSearchQuery(parseQueryString(query)), false)), expected)
            << query;
    }
    // The choice must survive being written back as a query, since links are built from that text.
    // An unknown value throws instead of being dropped, which would quietly list every test.
    EXPECT_EQ(searchFiltersQuery(parseTestSearchQuery(parseQueryString("bus=simulated"))), "bus=simulated");
    EXPECT_THROW(parseTestSearchQuery(parseQueryString("bus=maybe")), BadQuery);
}

TEST(TestSummaryQueries, SortsByAColumnEitherWayWithTheNewestFirstAmongEquals) {
    struct Case {
        const char* query;
        std::vector<int64_t> records;
    };
    // Verdicts ascend as fail, no data, not judged, pass. Ties stay newest first in both
    // directions, so descending is not the ascending list reversed: the fails read 6, 4, 2 either
    // way. Operators compare without case, or DANA (5) would come before Dana (6). Sorting by why
    // puts the tests without a failing row first. Offset 2 and limit 3 cut 2, 3, 1 out of 6, 4, 2,
    // 3, 1, 5.
    const Case cases[] = {
        {"sort=stored&order=asc", {1, 2, 3, 4, 5, 6}},
        {"sort=verdict&order=asc", {6, 4, 2, 3, 1, 5}},
        {"sort=verdict&order=desc", {5, 1, 3, 6, 4, 2}},
        {"sort=operator&order=asc", {6, 5, 2, 1, 4, 3}},
        {"sort=station&order=desc", {3, 6, 1, 5, 4, 2}},
        {"sort=why&order=asc", {5, 3, 1, 6, 2, 4}},
        {"sort=verdict&order=asc&offset=2&limit=3", {2, 3, 1}},
    };
    for (const Case& c : cases) {
        QueryParameters parameters = parseQueryString(c.query);
        const TestSearchResult result = searchSummaries(tests(), parseTestSearchQuery(parameters), false);
        EXPECT_EQ(records(result), c.records) << c.query;
        // Counted before the page is cut, so it is six even for the page of three.
        EXPECT_EQ(result.matching, 6) << c.query;
    }
    // Paging by record: the two newest below 5 are 4 and 3, and more is true because 2 and 1 are
    // left. newest is that of the whole list, not of the page.
    QueryParameters paged = parseQueryString("limit=2&before=5");
    const TestSearchResult page = searchSummaries(tests(), parseTestSearchQuery(paged), false);
    EXPECT_EQ(records(page), (std::vector<int64_t>{4, 3}));
    EXPECT_TRUE(page.more);
    EXPECT_EQ(page.newest, 6);
}

TEST(TestSummaryQueries, TheOverviewCountsEachDayAndGroupAndEachFailingRowOnce) {
    // Pins the local zone that days are counted in. Test 4 was stored at 23:30Z on the 23rd and
    // would belong to the 24th in a zone one hour ahead. The setting stays for the rest of the
    // process.
    setenv("TZ", "UTC", 1);
    tzset();
    QueryParameters parameters = parseQueryString("since=2026-12-21&until=2026-12-24");
    const Overview o = overviewOf(tests(), parseOverviewQuery(parameters), false);
    EXPECT_EQ(o.tests, 5) << "test 1 is before the period";
    ASSERT_EQ(o.days.size(), 4u);
    // Oldest day first, as key, tests, passed and failed. The 21st is listed although it has no
    // test. Passed and failed need not add up to the tests: test 3 on the 23rd has no data and is
    // in neither.
    const std::vector<std::tuple<std::string, int, int, int>> days = {
        {"2026-12-21", 0, 0, 0}, {"2026-12-22", 1, 0, 1}, {"2026-12-23", 2, 0, 1}, {"2026-12-24", 2, 1, 1}};
    for (size_t k = 0; k < days.size(); ++k)
        EXPECT_EQ(std::tuple(o.days[k].key, o.days[k].tests, o.days[k].passed, o.days[k].failed), days[k]) << k;
    ASSERT_EQ(o.stations.size(), 3u);
    EXPECT_EQ(std::tuple(o.stations[0].key, o.stations[0].tests, o.stations[0].passed), std::tuple("line-1", 3, 1));
    // Test 6 counts under both of its causes, so three failed tests give four entries: 16.5kHz
    // twice, 20kHz and the compression once each.
    ASSERT_EQ(o.pareto.size(), 3u);
    EXPECT_EQ(causeKey(o.pareto[0].cause), "fr_16.5kHz");
    EXPECT_EQ(o.pareto[0].tests, 2);
    EXPECT_EQ(causeLabel(o.pareto[0].cause), "frequency response 16.5kHz");
    ASSERT_EQ(o.lastFailures.size(), 3u);
    EXPECT_EQ(o.lastFailures[0].record, 6);
    // Test 6 has two failing rows, and the text tells only the first.
    EXPECT_EQ(whyText(o.lastFailures[0]), "frequency response at 16.5kHz: -2.7 dB, master -1.4, allowed \u00b11.0");
    // One pass beside one fail gives 50.0%. A day without tests shows an en dash, as there is
    // nothing to divide by.
    EXPECT_EQ(yieldText(o.days[3]), "50.0%");
    EXPECT_EQ(yieldText(o.days[0]), "\xE2\x80\x93");
}

TEST(TestSummaryQueries, ACauseIsNamedByItsExportColumnAndBack) {
    for (const char* key : {"fr_16.5kHz", "thd_+20.0dB", "mo_compression_10000Hz", "sn_ratio", "fw_80.0Hz"}) {
        const auto cause = parseCauseKey(key);
        ASSERT_TRUE(cause) << key;
        EXPECT_EQ(causeKey(*cause), key);
    }
    // A well-formed key whose frequency is in no row is refused just like an empty one.
    EXPECT_FALSE(parseCauseKey("fr_17kHz"));
    EXPECT_FALSE(parseCauseKey(""));
}

} // namespace
} // namespace qvn
