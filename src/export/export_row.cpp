/*
 * Lays out the export's columns and turns one stored test into a row that matches them by
 * position. Names and values are built separately, so their order must agree: record and times,
 * identification, verdict, failing rows, the master's identification, then the figures of the test
 * and those of the master. A missing value still takes its place as an empty text, which keeps
 * later columns aligned.
 */
#include "export/export_row.h"

#include "export/iso_time.h"
#include "platform/font/cp437.h"

#include <algorithm>

namespace qvn {

namespace {

// Serves the test's columns, the master's with a prefix, and the count of blanks when there is no
// master. The order is that of appendIdentification: date, time, then the header's fields, which
// must therefore number ten.
constexpr const char* IdentificationColumns[] = {"header_date", "header_time", "oxide_batch", "product_type",
                                                 "bias",        "record_level", "thickness",  "viscosity",
                                                 "coater",      "roll_size",    "roll_number", "operator"};

// Appends the header's date, time and fields to values.
void appendIdentification(const HeaderFile& h, std::vector<std::string>& values) {
    // The field editor pads a typed value with blanks to its width; they are not the operator's.
    auto append = [&](std::string_view value) {
        while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
        values.push_back(utf8OfTyped(value));
    };
    append(h.dateItem);
    append(h.timeItem);
    for (const std::string& field : h.fields()) append(field);
}

// Two rows "a" and "b" give "a; b"; no rows give an empty text.
std::string joined(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += (text.empty() ? "" : "; ") + row;
    return text;
}

} // namespace

// Pure ASCII is the same in both encodings and is copied as it is.
std::string utf8OfTyped(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; }))
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, codes from 0x80 up are negative and would pass as ASCII without
        // this cast.
        const auto code = static_cast<uint8_t>(c);
        if (code < 0x80) out += c;
        else out += cp437ToUtf8(code);
    }
    return out;
}

// A change of order here needs the same change in exportRowOf. The JSON writer also relies on the
// record number being first.
std::vector<std::string> exportColumns() {
    std::vector<std::string> columns{"record", "date_time", "stored_at_utc", "station"};
    for (const char* c : IdentificationColumns) columns.emplace_back(c);
    columns.emplace_back("verdict");
    columns.emplace_back(FailingRowsColumn);
    for (const char* c : IdentificationColumns) columns.push_back(std::string("master_") + c);
    const std::vector<std::string> figures = keyFigureNames();
    columns.insert(columns.end(), figures.begin(), figures.end());
    for (const std::string& name : figures) columns.push_back("master_" + name);
    return columns;
}

ExportRow exportRowOf(const StoredTest& test) {
    ExportRow row;
    row.record = test.recordNumber;
    row.failingRows = failingRowTexts(test.verdict);
    // A time that cannot be read leaves date_time empty, while stored_at_utc still shows the
    // stored text.
    const auto time = storedTime(test.storedAt);
    // Counted once, as the columns are the same for every test; it only sizes the reservation.
    static const size_t columnCount = exportColumns().size();
    row.values.reserve(columnCount);
    row.values = {std::to_string(test.recordNumber), time ? localIsoText(*time) : "", test.storedAt,
                  utf8OfTyped(test.station)};
    appendIdentification(test.identification, row.values);
    row.values.emplace_back(verdictWord(test.verdict.verdict));
    row.values.push_back(joined(row.failingRows));
    if (test.masterIdentification)
        appendIdentification(*test.masterIdentification, row.values);
    else
        row.values.resize(row.values.size() + std::size(IdentificationColumns));
    // Two passes, because the columns list every figure of the test before the first of the
    // master.
    for (const KeyFigureGroup& group : test.figures)
        for (const KeyFigure& figure : group.figures) row.values.push_back(utf8OfTyped(figure.test));
    for (const KeyFigureGroup& group : test.figures)
        for (const KeyFigure& figure : group.figures) row.values.push_back(utf8OfTyped(figure.master));
    return row;
}

} // namespace qvn
