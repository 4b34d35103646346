/*
 * Streams rows of the test table as CSV or as one JSON object per line. The list from columns()
 * fixes the layout once, and header names, JSON keys and values are all taken from it by the same
 * index, which keeps them in step. RowWriter gathers a row in one buffer and hands it to the
 * stream at the row's end, while exportTestTable drives it from the table query and lets the
 * caller stop between rows.
 */
#include "export/table_export.h"

#include "export/iso_time.h"
#include "export/stored_test.h"
#include "measurement/key_figures.h"
#include "platform/font/cp437.h"
#include "storage/test_table.h"

#include <charconv>

namespace qvn {

namespace {

// A unit as a column name takes it.
std::string_view unitName(std::string_view unit) {
    // A figure in "%" gets a column name ending in "_pct" and one in "dropouts" a name ending in
    // "_count"; other units are appended unchanged.
    if (unit == "%") return "pct";
    if (unit == "dropouts") return "count";
    return unit;
}

enum class Kind { Record, Text, Number, Flag, FailingRows };

// The kind decides how RowWriter formats the value, and source tells it which table column to
// read.
struct Column {
    std::string name;
    Kind kind;
    size_t source = 0; // the test table's column (for Record: none; Flag: the figure's)
};

// What the export takes from the row, in its order.
const std::vector<Column>& columns() {
    static const std::vector<Column> all = [] {
        // These four have no source column. write() picks the values of the three text ones by
        // their positions 1, 2 and 3, so they must stay in front and in this order.
        std::vector<Column> c{{"record", Kind::Record}, {"date_time", Kind::Text}, {"stored_at_utc", Kind::Text},
                              {"station", Kind::Text}};
        // The lookup is dereferenced directly, so a name passed here has to exist in the test
        // table.
        auto text = [&](const std::string& name) { c.push_back({name, Kind::Text, *testTableColumn(name)}); };
        for (const std::string& name : identificationColumns()) text(name);
        text(RollColumn);
        text(BusTableColumn);
        text(VerdictColumn);
        c.push_back({FailingRowsTableColumn, Kind::FailingRows, *testTableColumn(FailingRowsTableColumn)});
        for (TestKind kind : JudgedMeasurements) text(measurementVerdictColumn(kind));
        for (const std::string& name : identificationColumns()) text(MasterColumnPrefix + name);
        // An empty roll is enough here, because only the names and units of the figures are used,
        // not their values.
        for (const KeyFigureGroup& group : keyFiguresOf(RollTest{}))
            for (const KeyFigure& figure : group.figures) {
                const std::string name = std::string(figure.name) + "_" + std::string(unitName(figure.unit));
                // The table knows the figure by its bare name; the unit is added for the export
                // only.
                const size_t source = *testTableColumn(std::string(figure.name));
                c.push_back({name, Kind::Number, source});
                c.push_back({name + "_no_data", Kind::Flag, source});
            }
        return c;
    }();
    return all;
}

// to_chars writes the shortest text that reads back as the same double and ignores the locale, so
// the decimal mark is always a point. Such a text has at most 24 characters and fits the buffer.
void appendNumber(std::string& out, double value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    out.append(text, written.ptr);
}

// The failing rows one by one (the table keeps them joined by "; ").
std::vector<std::string_view> failingRows(const std::string& joined) {
    // The views point into joined, which must outlive them. "A; B" gives "A" and "B", an empty
    // text gives no rows, and a separator at the very end adds no empty row.
    std::vector<std::string_view> rows;
    std::string_view rest = joined;
    while (!rest.empty()) {
        const size_t at = rest.find("; ");
        rows.push_back(rest.substr(0, at));
        if (at == std::string_view::npos) break;
        rest.remove_prefix(at + 2);
    }
    return rows;
}

class RowWriter {
public:
    RowWriter(ExportFormat format, std::ostream& out) : format_(format), out_(out) {
        // The CSV header goes out on construction, so an export that selects no test still has its
        // header line. JSON repeats the names in each object, so the quoted keys are prepared once
        // here.
        if (format_ == ExportFormat::Csv) {
            for (size_t i = 0; i < columns().size(); ++i) {
                if (i) text_ += ',';
                appendCsvField(text_, columns()[i].name);
            }
            text_ += "\r\n";
            flush();
        } else {
            for (const Column& column : columns()) keys_.push_back(jsonString(column.name) + ":");
        }
    }

    void write(const TestRow& row) {
        const bool json = format_ == ExportFormat::JsonLines;
        if (json) text_ += '{';
        // When the stored time cannot be parsed, date_time is left empty, but stored_at_utc still
        // carries the text as stored.
        const auto time = storedTime(row.storedAt);
        for (size_t i = 0; i < columns().size(); ++i) {
            const Column& column = columns()[i];
            if (i) text_ += ',';
            if (json) text_ += keys_[i];
            switch (column.kind) {
            case Kind::Record: appendNumber(text_, static_cast<double>(row.record)); break;
            case Kind::Text: textValue(i == 1 ? (time ? localIsoText(*time) : std::string())
                                              : i == 2 ? row.storedAt
                                              : i == 3 ? cp437TextToUtf8(row.station)
                                                       : row.text(column.source));
                break;
            case Kind::FailingRows:
                // JSON gets an array with one string per failing row; CSV keeps the joined text in
                // a single field.
                if (json) {
                    text_ += '[';
                    const auto rows = failingRows(row.text(column.source));
                    for (size_t r = 0; r < rows.size(); ++r) {
                        if (r) text_ += ',';
                        appendJsonString(text_, rows[r]);
                    }
                    text_ += ']';
                } else {
                    appendCsvField(text_, row.text(column.source));
                }
                break;
            case Kind::Number:
                // Without a value CSV writes nothing between the commas, where JSON needs an
                // explicit null to stay valid.
                if (const auto value = row.number(column.source)) appendNumber(text_, *value);
                else if (json) text_ += "null";
                break;
            case Kind::Flag: {
                // The flag reads the same source as the number before it: in CSV a missing figure
                // comes out as ",,1" and a value of 2.5 as ",2.5,0".
                const bool none = !row.number(column.source);
                text_ += json ? (none ? "true" : "false") : (none ? "1" : "0");
                break;
            }
            }
        }
        text_ += json ? "}\n" : "\r\n";
        flush();
    }

private:
    void textValue(const std::string& value) {
        if (format_ == ExportFormat::JsonLines) appendJsonString(text_, value);
        else appendCsvField(text_, value);
    }
    void flush() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }

    ExportFormat format_;
    std::ostream& out_;
    std::vector<std::string> keys_;
    std::string text_;
};

} // namespace

std::vector<std::string> tableExportColumns() {
    std::vector<std::string> names;
    for (const Column& column : columns()) names.push_back(column.name);
    return names;
}

int exportTestTable(IsamBackend& archive, const TestQuery& query, ExportFormat format, std::ostream& out,
                    const std::function<bool()>& keepGoing) {
    RowWriter writer(format, out);
    return forEachTestRow(archive, query, false, 0, [&](const TestRow& row) {
        writer.write(row);
        return keepGoing();
    });
}

} // namespace qvn
