/*
 * Defines the columns and indexes of the test table and turns a stored test into one row of it.
 * makeTestTable and testTableRow work as a pair: the row is a plain list of values without names,
 * so both must go through the columns in the same order. Columns are looked up by name through
 * testTableColumn, which gives the place that holds for the definition and the row alike.
 */
#include "storage/test_table.h"

#include "measurement/key_figures.h"
#include "verdict/verdict_record.h"
#include "verdict/verdict_text.h"

namespace qvn {

namespace {

// As the export names them, header date and time first.
const std::vector<std::string> IdentificationColumns{
    "header_date", "header_time", "oxide_batch", "product_type", "bias",        "record_level",
    "thickness",   "viscosity",   "coater",      "roll_size",    "roll_number", "operator"};

// Makes a quoted SQL identifier; a quote inside the name is not escaped, so it is for the table's
// own column names.
std::string q(const std::string& name) { return "\"" + name + "\""; }

// A column added, dropped or moved here needs the same change in testTableRow, or the later values
// land under the wrong names.
SideTable makeTestTable() {
    SideTable table{"tests", {}, {}};
    auto text = [&](const std::string& name) { table.columns.push_back({name, ColumnType::Text}); };
    for (const std::string& name : IdentificationColumns) text(name);
    text(RollColumn);
    for (const std::string& name : IdentificationColumns) text(MasterColumnPrefix + name);
    text(BusTableColumn);
    text(VerdictColumn);
    for (TestKind kind : JudgedMeasurements) text(measurementVerdictColumn(kind));
    text(FailingRowsTableColumn);
    table.columns.push_back({InFullColumn, ColumnType::Number});
    for (const std::string& name : keyFigureNames()) table.columns.push_back({name, ColumnType::Number});
    // Each filter with the record number after it, so that a filtered list
    // newest first is read straight off its index; the overview counts off the time's.
    table.indexes = {
        {"tests_by_time", "stored_at, " + q(VerdictColumn)},
        {"tests_by_station", "station, recnum"},
        {"tests_by_product", "upper(" + q("product_type") + "), recnum"},
        {"tests_by_product_verdict", "upper(" + q("product_type") + "), " + q(VerdictColumn) + ", recnum"},
        {"tests_by_batch", q("oxide_batch") + ", recnum"},
        {"tests_by_coater", q("coater") + ", recnum"},
        {"tests_by_roll", q(RollColumn) + ", recnum"},
        {"tests_by_operator", q("operator") + ", recnum"},
        {"tests_by_verdict", q(VerdictColumn) + ", recnum"},
    };
    return table;
}

// Adds one value for each identification column even when there is no identification: NULLs keep
// the columns after it in place.
void addIdentification(std::vector<TableValue>& row, const Identification* identification) {
    if (!identification) {
        row.insert(row.end(), IdentificationColumns.size(), std::monostate{});
        return;
    }
    for (const std::string& line : identification->text.lines()) row.emplace_back(line);
}

} // namespace

// Built at the first call and kept, so references to it and to its columns stay good for the whole
// run.
const SideTable& testTable() {
    static const SideTable table = makeTestTable();
    return table;
}

const std::vector<std::string>& identificationColumns() { return IdentificationColumns; }

std::string measurementVerdictColumn(TestKind measurement) {
    return std::string(measurementKey(measurement)) + "_verdict";
}

// The index counts the table's own columns from 0, without recnum, station and stored_at.
std::optional<size_t> testTableColumn(const std::string& name) {
    const auto& columns = testTable().columns;
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == name) return i;
    return std::nullopt;
}

// Fills the row from left to right in makeTestTable's order. Each branch below adds a value or a
// NULL, so that missing data does not shift the columns behind it.
std::vector<TableValue> testTableRow(const StoredValue& stored) {
    std::vector<TableValue> row;
    row.reserve(testTable().columns.size());
    const RollTest& value = stored.value;
    const Identification* identification = value.test.identification ? &*value.test.identification : nullptr;
    addIdentification(row, identification);
    if (identification) {
        const HeaderFile& id = identification->text;
        // Joined without separators: batch "K1", coater "C1" and roll number "101" give "K1C1101".
        row.emplace_back(id.oxideBatch + id.coater + id.rollNumber);
    } else {
        row.emplace_back(std::monostate{});
    }
    // The master's identification counts only when its files were stored with the test; otherwise
    // its twelve columns are NULL.
    addIdentification(row, stored.masterStored && value.master.identification ? &*value.master.identification
                                                                               : nullptr);
    if (value.bench) row.emplace_back(benchText(*value.bench));
    else row.emplace_back(std::monostate{});
    // A test without a stored verdict gets notJudged()'s words in the verdict columns rather than
    // NULL, so a filter on the verdict can find it.
    const TestVerdict verdict = value.storedVerdict ? *value.storedVerdict : notJudged();
    row.emplace_back(std::string(verdictWord(verdict.verdict)));
    for (TestKind kind : JudgedMeasurements) row.emplace_back(std::string(verdictWord(verdict.of(kind).verdict)));
    std::string failing;
    // The separator goes before each text but the first; with no failing rows the column is an
    // empty text, not NULL.
    for (const std::string& text : failingRowTexts(verdict)) failing += (failing.empty() ? "" : "; ") + text;
    row.emplace_back(failing);
    row.emplace_back(stored.identificationInFull ? 1.0 : 0.0);
    // The groups and their figures must come in the order of keyFigureNames(), which named the
    // columns. A figure without a number still takes its place as NULL.
    for (const KeyFigureGroup& group : keyFiguresOf(value))
        for (const KeyFigure& figure : group.figures) {
            if (const auto number = figure.testNumber()) row.emplace_back(*number);
            else row.emplace_back(std::monostate{});
        }
    return row;
}

// Brings the copy's bytes and files into the form the catch-up reads, so a row written at the
// store and one added later are made by the same code.
std::vector<TableValue> testTableRow(const ArchiveCopy& copy) {
    StoredVerdictReader verdicts;
    const std::vector<char>& bytes = copy.record.bytes();
    return testTableRow(storedValueOf(std::string(bytes.begin(), bytes.end()), copy.files, verdicts));
}

} // namespace qvn
