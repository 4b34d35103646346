/*
 * Turns one filter into a query of the test table, a scan of the records, or a yes or no for a
 * single test. A scan carries only times and station, while matches compares only batch, product
 * and verdict, so the two are needed together to say what the query says alone.
 */
#include "export/stored_test_filter.h"

#include <algorithm>
#include <cctype>

namespace qvn {

namespace {

constexpr std::time_t Day = 24 * 60 * 60;

std::string withoutTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The sizes are compared first, so that equal does not run past the end of b. The casts are needed
// because toupper is undefined for negative values.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

} // namespace

bool namesAVerdict(const std::string& text) {
    for (const Verdict v : {Verdict::Pass, Verdict::Fail, Verdict::NoData, Verdict::NotJudged})
        if (sameIgnoringCase(std::string(verdictWord(v)), text)) return true;
    return false;
}

TestQuery StoredTestFilter::query() const {
    // The time bounds come from scan, so both forms cut at the same moments.
    const RecordScan span = scan();
    TestQuery query;
    query.storedFrom = span.storedFrom;
    query.storedBefore = span.storedBefore;
    query.station = station;
    query.batch = batch;
    query.product = product;
    query.verdict = verdict;
    return query;
}

RecordScan StoredTestFilter::scan() const {
    RecordScan scan;
    if (since) scan.storedFrom = archiveUtcText(since->time);
    // The archive keeps milliseconds: everything before the next second (or day) counts.
    if (until) scan.storedBefore = archiveUtcText(until->time + (until->dateOnly ? Day : 1));
    scan.station = station;
    return scan;
}

// An empty field lets every test through. The batch must agree in case, the product and verdict
// need not.
bool StoredTestFilter::matches(const StoredTest& test) const {
    const HeaderFile& id = test.identification().text;
    if (!batch.empty() && id.oxideBatch != withoutTrailingBlanks(batch)) return false;
    if (!product.empty() && !sameIgnoringCase(id.productType, withoutTrailingBlanks(product))) return false;
    if (!verdict.empty() && !sameIgnoringCase(std::string(verdictWord(test.verdict().verdict)), verdict)) return false;
    return true;
}

} // namespace qvn
