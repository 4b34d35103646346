/*
 * Turns a TestQuery into SQL and reads the answers into rows, day counts or figure points. The
 * three questions share boundConditions, which gives the WHERE text and the values in the order of
 * their numbered marks; a question that binds one more value appends it and uses the new count as
 * its number. The replies are read by position, so each SELECT list and the callback below it must
 * change together.
 */
#include "storage/test_table_query.h"

#include "storage/archive_file.h"
#include "storage/test_table.h"

#include <algorithm>
#include <cctype>

namespace qvn {

namespace {

std::string upper(std::string text) {
    // toupper needs the value as unsigned char: a negative char would be undefined behaviour.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string withoutTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The least text above every text that begins with prefix; "" when there is none.
std::string pastPrefix(std::string prefix) {
    // "K1C" gives "K1D". A last byte of 0xFF cannot be raised, so it is dropped and the byte
    // before it raised instead; a prefix of nothing but 0xFF ends empty, meaning no upper limit.
    while (!prefix.empty()) {
        // Compared and raised as unsigned, so that bytes above 0x7F count as larger than ASCII.
        auto& last = reinterpret_cast<unsigned char&>(prefix.back());
        if (last < 0xFF) {
            ++last;
            return prefix;
        }
        prefix.pop_back();
    }
    return prefix;
}

class Conditions {
public:
    // sql must hold one '?', which becomes the value's number. The second condition added,
    // "station = ?", turns into " AND station = ?2".
    void add(const std::string& sql, TableValue value) {
        params_.push_back(std::move(value));
        std::string condition = sql;
        const std::string mark = "?" + std::to_string(params_.size());
        condition.replace(condition.find('?'), 1, mark);
        where_ += (where_.empty() ? "WHERE " : " AND ") + condition;
    }
    // Moves the values out, so it is to be called once, at the end.
    BoundConditions done() { return {where_, std::move(params_)}; }

private:
    std::string where_;
    std::vector<TableValue> params_;
};

// The three columns of the record come first, then the table's own in their order; forEachTestRow
// relies on exactly three ahead of the values.
std::string rowColumns() {
    std::string list = "recnum, station, stored_at";
    for (const TableColumn& column : testTable().columns) list += ", \"" + column.name + "\"";
    return list;
}

std::string text(const TableValue& value) {
    const auto* t = std::get_if<std::string>(&value);
    return t ? *t : std::string();
}

// The backend hands numbers over as double; NULL or text gives 0.
int64_t integer(const TableValue& value) {
    const auto* n = std::get_if<double>(&value);
    return n ? static_cast<int64_t>(*n) : 0;
}

} // namespace

// Returns a reference, so NULL needs an empty string that outlives the call. The column must be a
// valid index, as it is not checked.
const std::string& TestRow::text(size_t column) const {
    static const std::string none;
    const auto* t = std::get_if<std::string>(&values[column]);
    return t ? *t : none;
}

std::optional<double> TestRow::number(size_t column) const {
    const auto* n = std::get_if<double>(&values[column]);
    return n ? std::optional<double>(*n) : std::nullopt;
}

// The spelling of the expressions matters: upper("product_type") is what the product indexes are
// built on, and a different form could not use them.
BoundConditions boundConditions(const TestQuery& query) {
    Conditions c;
    // From is included and before is not, so periods that meet at one time count no test twice.
    if (!query.storedFrom.empty()) c.add("stored_at >= ?", query.storedFrom);
    if (!query.storedBefore.empty()) c.add("stored_at < ?", query.storedBefore);
    if (!query.station.empty()) c.add("station = ?", query.station);
    if (!query.batch.empty()) c.add("\"oxide_batch\" = ?", withoutTrailingBlanks(query.batch));
    if (!query.product.empty()) c.add("upper(\"product_type\") = ?", upper(withoutTrailingBlanks(query.product)));
    if (!query.coater.empty()) c.add("\"coater\" = ?", withoutTrailingBlanks(query.coater));
    if (!query.rollPrefix.empty()) {
        // A prefix is asked for as a range, "K1C" as from "K1C" up to but without "K1D", which an
        // index on the roll can answer and in which '%' and '_' are ordinary characters. It relies
        // on text being ordered byte by byte.
        c.add("\"roll\" >= ?", query.rollPrefix);
        const std::string past = pastPrefix(query.rollPrefix);
        if (!past.empty()) c.add("\"roll\" < ?", past);
    }
    if (!query.operatorName.empty()) c.add("\"operator\" = ?", withoutTrailingBlanks(query.operatorName));
    if (!query.verdict.empty()) c.add("\"verdict\" = ?", upper(query.verdict));
    // Record numbers are bound as double, which is exact up to 2^53.
    if (query.beforeRecord > 0) c.add("recnum < ?", static_cast<double>(query.beforeRecord));
    if (query.afterRecord > 0) c.add("recnum > ?", static_cast<double>(query.afterRecord));
    return c.done();
}

int forEachTestRow(IsamBackend& archive, const TestQuery& query, bool newestFirst, int64_t limit,
                   const std::function<bool(const TestRow&)>& visit) {
    BoundConditions bound = boundConditions(query);
    const std::string order = std::string(" ORDER BY recnum") + (newestFirst ? " DESC" : "");
    std::string sql = "SELECT " + rowColumns() + " FROM {table} ";
    if (limit > 0) {
        // The page's record numbers first, off the filter's index alone; a
        // planner that saw the wide rows would walk the record numbers instead.
        bound.params.emplace_back(static_cast<double>(limit));
        // The order is given twice: inside, it decides which records make the page; outside, it
        // sorts them, since IN keeps no order.
        sql += "WHERE recnum IN (SELECT recnum FROM {table} " + bound.where + order + " LIMIT ?" +
               std::to_string(bound.params.size()) + ")" + order;
    } else {
        sql += bound.where + order;
    }
    // One row is filled again for each result, so a visitor that wants to keep something must copy
    // it.
    TestRow row;
    return archive.querySideTable(ArchiveFileName, testTable(), sql, bound.params,
                                  [&](const std::vector<TableValue>& values) {
                                      row.record = integer(values[0]);
                                      row.station = text(values[1]);
                                      row.storedAt = text(values[2]);
                                      // Skips recnum, station and stored_at, so that values[0] is
                                      // the table's first own column.
                                      row.values.assign(values.begin() + 3, values.end());
                                      return visit(row);
                                  });
}

// The first ten characters of stored_at are the date, so the grouping needs no date functions and
// text order is day order.
int verdictsByDay(IsamBackend& archive, const TestQuery& query, std::vector<DayVerdicts>& days) {
    const BoundConditions bound = boundConditions(query);
    const std::string sql = "SELECT substr(stored_at, 1, 10) AS day, "
                            "sum(CASE WHEN \"verdict\" = 'PASS' THEN 1 ELSE 0 END), "
                            "sum(CASE WHEN \"verdict\" = 'FAIL' THEN 1 ELSE 0 END), count(*) FROM {table} " +
                            bound.where + " GROUP BY substr(stored_at, 1, 10) ORDER BY 1";
    days.clear();
    return archive.querySideTable(ArchiveFileName, testTable(), sql, bound.params,
                                  [&](const std::vector<TableValue>& values) {
                                      const int64_t pass = integer(values[1]), fail = integer(values[2]);
                                      // Other is what remains: 10 tests with 7 passed and 2 failed
                                      // leave 1. A verdict word added later would be counted here
                                      // too.
                                      days.push_back({text(values[0]), pass, fail, integer(values[3]) - pass - fail});
                                      return true;
                                  });
}

int figureSeries(IsamBackend& archive, const TestQuery& query, const std::string& figure, int64_t points,
                 std::vector<FigurePoint>& series) {
    const auto column = testTableColumn(figure);
    // Text columns such as the verdict are refused as well as unknown names. The check comes
    // first, as the name goes into the SQL as text and cannot be bound like a value.
    if (!column || testTable().columns[*column].type != ColumnType::Number) return IsamBadArgument;
    BoundConditions bound = boundConditions(query);
    // The name is the table's own, never the asker's text.
    const std::string quoted = "\"" + testTable().columns[*column].name + "\"";
    // Leaves out tests without the figure before the limit is applied, so the points asked for are
    // all filled when enough tests have it.
    bound.where += (bound.where.empty() ? "WHERE " : " AND ") + quoted + " IS NOT NULL";
    // Unlike the limit of forEachTestRow, 0 does not mean all here: LIMIT 0 gives no points.
    bound.params.emplace_back(static_cast<double>(points));
    const std::string sql = "SELECT recnum, stored_at, \"roll\", " + quoted + " FROM {table} " + bound.where +
                            " ORDER BY recnum DESC LIMIT ?" + std::to_string(bound.params.size());
    series.clear();
    return archive.querySideTable(ArchiveFileName, testTable(), sql, bound.params,
                                  [&](const std::vector<TableValue>& values) {
                                      // std::get throws on a value that is not a double; the IS
                                      // NOT NULL condition and the column type checked above are
                                      // what it rests on.
                                      series.push_back({integer(values[0]), text(values[1]), text(values[2]),
                                                        std::get<double>(values[3])});
                                      return true;
                                  });
}

} // namespace qvn
