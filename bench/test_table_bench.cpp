// Times the questions the web view asks of the test table, as the view asks
// them (ArchiveTestCatalogue, each client with a backend of its own), with
// many clients at once: the list filtered by product and verdict, a search by
// roll prefix, the overview of 30 days (tests a day by verdict) and a trend of
// 10,000 points; then checks that a filter matching a few tests finds them
// all. --sql prints each question as SQL with its values, for the floor: the
// same statement run by sqlite3 or psql alone (bench/test_table_floor.sh).
//
//   test_table_bench --archive=DIR|postgresql://... [--clients=50] [--seconds=10] [--sql]
#include "export/iso_time.h"
#include "platform/isam/make_isam_backend.h"
#include "storage/test_table_query.h"
#include "web/archive_test_catalogue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace qvn;
using Clock = std::chrono::steady_clock;

// One question in two forms: a call on the catalogue for the timed run and a statement for --sql.
// Many client threads call the same ask at once, so it must not change anything it has captured.
struct Question {
    std::string name;
    std::function<size_t(ArchiveTestCatalogue&)> ask; // the number of tests or points it gave
    std::string sql;                                   // the same as one statement, for the floor
};

// Numbers are written whole, 30.0 as 30, with any fraction cut off. A value that is neither text
// nor a double becomes NULL.
std::string literal(const TableValue& v) {
    if (const auto* t = std::get_if<std::string>(&v)) return "'" + *t + "'";
    if (const auto* d = std::get_if<double>(&v)) return std::to_string(static_cast<int64_t>(*d));
    return "NULL";
}

// The statement with its values written in, for sqlite3 and psql.
std::string spliced(std::string sql, const std::vector<TableValue>& params, const std::string& table) {
    // Goes from the highest number down, because ?1 is also the beginning of ?12: replacing ?1
    // first would spoil the later mark. Counting from size to 1 also keeps the unsigned index from
    // passing below zero.
    for (size_t i = params.size(); i >= 1; --i) {
        const std::string mark = "?" + std::to_string(i);
        for (size_t at; (at = sql.find(mark)) != std::string::npos;) sql.replace(at, mark.size(), literal(params[i - 1]));
    }
    // The 7 is the length of {table}. The name can occur more than once in a statement, as in the
    // list's inner and outer SELECT, so the search repeats until none is left.
    for (size_t at; (at = sql.find("{table}")) != std::string::npos;) sql.replace(at, 7, table);
    return sql;
}

std::string columnsOfAList() {
    return "recnum, station, stored_at, header_date, header_time, oxide_batch, product_type, bias, record_level, "
           "thickness, viscosity, coater, roll_size, roll_number, operator, verdict";
}

// Each question is described twice, as a selection for the catalogue and as a TestQuery for the
// SQL. The two must ask for the same tests, or the floor is measured on a different question. The
// lambdas capture their selections by value because these locals are gone when ask is called.
std::vector<Question> questions(const std::string& table) {
    std::vector<Question> q;
    TestSelection productAndVerdict;
    productAndVerdict.product = "PT5";
    productAndVerdict.verdict = "FAIL";
    TestQuery pv;
    pv.product = "PT5";
    pv.verdict = "FAIL";
    // The inner SELECT picks the newest 51 matching record numbers and the outer one fetches their
    // rows. IN promises no order, so the outer statement sorts again.
    auto listSql = [&](const TestQuery& query) {
        BoundConditions b = boundConditions(query);
        return spliced("SELECT " + columnsOfAList() + " FROM {table} WHERE recnum IN (SELECT recnum FROM {table} " +
                           b.where + " ORDER BY recnum DESC LIMIT 51) ORDER BY recnum DESC",
                       b.params, table);
    };
    q.push_back({"list product=PT5 verdict=FAIL",
                 [productAndVerdict](ArchiveTestCatalogue& c) {
                     return c.list({productAndVerdict, 0, DefaultPageSize}).tests.size();
                 },
                 listSql(pv)});
    TestSelection roll;
    roll.roll = "K512";
    TestQuery rq;
    rq.rollPrefix = "K512";
    q.push_back({"list roll prefix K512",
                 [roll](ArchiveTestCatalogue& c) { return c.list({roll, 0, DefaultPageSize}).tests.size(); },
                 listSql(rq)});
    TestSelection month;
    // Read once and used for both forms, so the catalogue's question and the SQL start at the same
    // second, 2,592,000 seconds back.
    const std::time_t now = std::time(nullptr);
    month.sinceTime = IsoTime{now - 30 * 24 * 3600, false};
    TestQuery mq;
    mq.storedFrom = archiveUtcText(now - 30 * 24 * 3600);
    {
        BoundConditions b = boundConditions(mq);
        // The first ten characters of stored_at serve as the day. A test whose verdict is neither
        // PASS nor FAIL is in the day's count but in neither sum.
        q.push_back({"overview of 30 days",
                     [month](ArchiveTestCatalogue& c) { return static_cast<size_t>(c.overview({month}).tests); },
                     spliced("SELECT substr(stored_at, 1, 10), sum(CASE WHEN verdict = 'PASS' THEN 1 ELSE 0 END), "
                             "sum(CASE WHEN verdict = 'FAIL' THEN 1 ELSE 0 END), count(*) FROM {table} " +
                                 b.where + " GROUP BY substr(stored_at, 1, 10) ORDER BY 1",
                             b.params, table)});
    }
    TrendQuery trend;
    trend.selection.product = "PT7";
    trend.figure = "sn_ratio";
    trend.points = 10000;
    TestQuery tq;
    tq.product = "PT7";
    {
        BoundConditions b = boundConditions(tq);
        // The statement goes on with AND, so b.where must already hold a condition; the product
        // set in tq provides it.
        q.push_back({"trend of 10,000 points",
                     [trend](ArchiveTestCatalogue& c) { return c.trend(trend).size(); },
                     spliced("SELECT recnum, stored_at, roll, sn_ratio FROM {table} " + b.where +
                                 " AND sn_ratio IS NOT NULL ORDER BY recnum DESC LIMIT 10000",
                             b.params, table)});
    }
    return q;
}

// Sorts the caller's vector in place, so it may run only after the client threads have ended. The
// index is cut to a whole number: p = 0.99 over 10 values gives 9, the largest. An empty vector
// gives 0.
double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

} // namespace

int main(int argc, char** argv) {
    std::string archive;
    int clients = 50;
    double seconds = 10;
    bool printSql = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--archive=", 0) == 0) archive = a.substr(10);
        else if (a.rfind("--clients=", 0) == 0) clients = std::stoi(a.substr(10));
        else if (a.rfind("--seconds=", 0) == 0) seconds = std::stod(a.substr(10));
        else if (a == "--sql") printSql = true;
    }
    if (archive.empty()) {
        std::cerr << "usage: test_table_bench --archive=DIR|postgresql://... [--clients=50] [--seconds=10] [--sql]\n";
        return 2;
    }
    const bool plant = archive.rfind("postgres", 0) == 0;
    const std::string url = plant ? archive : "";
    const std::string dir = plant ? "." : archive;
    // Prints the statements and ends before any backend is made. The table's name differs between
    // the two kinds of archive, so it is chosen here.
    if (printSql) {
        for (const Question& q : questions(plant ? "isam_tests" : "tests")) std::cout << q.sql << ";\n";
        return 0;
    }
    // One catalogue serves every question and client. The lambda refers to url and dir, which are
    // declared earlier and so outlive it.
    ArchiveTestCatalogue catalogue([&] { return makeIsamBackend(url, dir, "", IsamAccess::ReadOnly); });
    // The table name may be empty here because only ask is used in this loop, never sql.
    for (const Question& q : questions("")) {
        // This first call is not timed and gives the row count shown. The flush makes the
        // question's name appear while its clients are still running.
        std::cout << q.name << ": " << q.ask(catalogue) << " rows; " << std::flush; // warms the pool and the cache
        std::vector<double> latencies;
        std::mutex m;
        // Each question gets a deadline of its own, so the four questions at 10 seconds each take
        // about 40 seconds in all.
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        std::vector<std::thread> threads;
        for (int c = 0; c < clients; ++c)
            threads.emplace_back([&] {
                // Each client keeps its own times and merges them once under the lock, so clients
                // do not wait for each other between questions.
                std::vector<double> mine;
                while (Clock::now() < end) {
                    const auto start = Clock::now();
                    q.ask(catalogue);
                    mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                }
                std::lock_guard lock(m);
                latencies.insert(latencies.end(), mine.begin(), mine.end());
            });
        for (auto& t : threads) t.join();
        const size_t n = latencies.size();
        // The rate printed below divides by the seconds asked for: 5000 answers in 10 seconds show
        // as 500/s, even if the last ones came in slightly after the deadline.
        const double p50 = percentile(latencies, 0.5), p99 = percentile(latencies, 0.99);
        std::printf("%d clients, %zu answers in %.0f s (%.0f/s): p50 %.1f ms, p99 %.1f ms\n", clients, n, seconds,
                    static_cast<double>(n) / seconds, p50, p99);
    }
    std::unique_ptr<IsamBackend> reader = makeIsamBackend(url, dir, "", IsamAccess::ReadOnly);
    TestQuery rare;
    rare.batch = "ZZ9";
    int64_t found = 0;
    const auto start = Clock::now();
    // The comma expression counts the row and then returns true to go on to the next. The time
    // covers the walk over the matching rows, not one page of them.
    forEachTestRow(*reader, rare, true, 0, [&](const TestRow&) { return ++found, true; });
    std::printf("batch ZZ9 (the rare tests): %lld found in %.1f ms\n", static_cast<long long>(found),
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    return 0;
}
