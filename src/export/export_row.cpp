/*
 * Builds the column names and a test's values as two parallel lists, tied together by position
 * alone. Both go through the same sequence: record and times, station, identification, verdict,
 * master identification, test figures, master figures, bench. A column added to one list needs its
 * value at the same place in the other, and a missing part must still fill its columns with empty
 * texts.
 */
#include "export/export_row.h"

#include "export/iso_time.h"
#include "platform/font/cp437.h"

#include <algorithm>

namespace qvn {

namespace {

// One name for each line of the identification's text, in the same order. The list serves the test
// and, with a prefix, its master, and its length is the number of empty values written for a
// missing master.
constexpr const char* IdentificationColumns[] = {"header_date", "header_time", "oxide_batch", "product_type",
                                                 "bias",        "record_level", "thickness",  "viscosity",
                                                 "coater",      "roll_size",    "roll_number", "operator"};

// Appends the header's date, time and fields to values.
void appendIdentification(const Identification& id, std::vector<std::string>& values) {
    for (const std::string& line : id.text.lines()) values.push_back(line);
}

// The separator goes in only once there is text before it: two rows "a" and "b" give "a; b", and
// no rows give an empty text.
std::string joined(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += (text.empty() ? "" : "; ") + row;
    return text;
}

} // namespace

std::vector<std::string> exportColumns() {
    std::vector<std::string> columns{"record", "date_time", "stored_at_utc", "station"};
    for (const char* c : IdentificationColumns) columns.emplace_back(c);
    columns.emplace_back("verdict");
    columns.emplace_back(FailingRowsColumn);
    for (const char* c : IdentificationColumns) columns.push_back(std::string("master_") + c);
    const std::vector<std::string> figures = keyFigureNames();
    columns.insert(columns.end(), figures.begin(), figures.end());
    // The master's figures follow as a second full run, not in pairs with the test's, which is why
    // the values are appended in two separate loops.
    for (const std::string& name : figures) columns.push_back("master_" + name);
    for (const char* c : {BusColumn, SimulatedColumn, ProgramVersionColumn}) columns.emplace_back(c);
    return columns;
}

ExportRow exportRowOf(const StoredTest& test) {
    ExportRow row;
    row.record = test.recordNumber;
    row.failingRows = failingRowTexts(test.verdict());
    // A stored time that cannot be read leaves date_time empty, while stored_at_utc still carries
    // the text as it was stored.
    const auto time = storedTime(test.storedAt);
    static const size_t columnCount = exportColumns().size();
    row.values.reserve(columnCount);
    row.values = {std::to_string(test.recordNumber), time ? localIsoText(*time) : "", test.storedAt,
                  cp437TextToUtf8(test.station)};
    appendIdentification(test.identification(), row.values);
    row.values.emplace_back(verdictWord(test.verdict().verdict));
    row.values.push_back(joined(row.failingRows));
    // Without a master its columns are filled with empty values; otherwise the key figures would
    // slide under the master's headings.
    if (const Identification* master = test.masterIdentification())
        appendIdentification(*master, row.values);
    else
        row.values.resize(row.values.size() + std::size(IdentificationColumns));
    for (const KeyFigureGroup& group : test.figures)
        for (const KeyFigure& figure : group.figures) row.values.push_back(figure.test);
    for (const KeyFigureGroup& group : test.figures)
        for (const KeyFigure& figure : group.figures) row.values.push_back(figure.master);
    if (const auto& bench = test.value.bench) {
        row.values.push_back(benchText(*bench));
        row.values.emplace_back(simulatedBench(*bench) ? "yes" : "no");
        row.values.push_back(bench->program);
    } else {
        row.values.resize(row.values.size() + 3);
    }
    // An ESC or other control typed into a field goes out as the glyph the station showed for it.
    for (std::string& value : row.values) showControlCodesAsGlyphs(value);
    // The joined text in values was copied from these rows earlier, so the separate list needs the
    // same treatment.
    for (std::string& failing : row.failingRows) showControlCodesAsGlyphs(failing);
    return row;
}

} // namespace qvn
