/*
 * Builds a StoredTest from one row of the test table alone. Columns are found by name, each
 * identification is rebuilt from a run of adjacent columns, and the verdict words are turned back
 * into values. The key figures and the stored files stay empty.
 */
#include "export/listed_test.h"

#include "storage/test_table.h"

namespace qvn {

namespace {

// Any word other than these three, an empty one included, reads as NotJudged.
Verdict verdictOfWord(const std::string& word) {
    for (Verdict v : {Verdict::Pass, Verdict::Fail, Verdict::NoData})
        if (word == verdictWord(v)) return v;
    return Verdict::NotJudged;
}

// The twelve columns from `first` on, as the identification's lines.
std::optional<HeaderFile> headerOf(const TestRow& row, size_t first) {
    // A null in the first column stands for the whole identification being absent; this is how a
    // test stored without a master is told.
    if (std::holds_alternative<std::monostate>(row.values[first])) return std::nullopt;
    HeaderFile h;
    // The order here must be that of the table's columns, since entry k is filled from column
    // first + k.
    std::string* lines[] = {&h.dateItem,  &h.timeItem,  &h.oxideBatch, &h.productType, &h.bias,       &h.recordLevel,
                            &h.thickness, &h.viscosity, &h.coater,     &h.rollSize,    &h.rollNumber, &h.operatorName};
    for (size_t k = 0; k < std::size(lines); ++k) *lines[k] = row.text(first + k);
    return h;
}

// The lookup is dereferenced unchecked, so name must be a column of the test table.
size_t column(const std::string& name) { return *testTableColumn(name); }

} // namespace

StoredTest listedTest(const TestRow& row) {
    // Looked up once, at the first call, as the positions are the same for every row.
    static const size_t test = column(identificationColumns().front());
    static const size_t master = column(MasterColumnPrefix + identificationColumns().front());
    static const size_t verdict = column(VerdictColumn);
    static const size_t inFull = column(InFullColumn);
    StoredTest listed;
    listed.recordNumber = row.record;
    listed.station = row.station;
    listed.storedAt = row.storedAt;
    // The table keeps the identification as every reader but the screens takes it.
    const auto text = headerOf(row, test);
    // The identification is set even when the columns are null, with empty lines, because
    // StoredTest::identification() dereferences it.
    listed.value.test.identification = Identification{text.value_or(HeaderFile{}), text.value_or(HeaderFile{})};
    if (const auto masterText = headerOf(row, master)) {
        listed.masterStored = true;
        listed.value.master.identification = Identification{*masterText, *masterText};
    }
    // A null flag counts as not in full.
    listed.identificationInFull = row.number(inFull).value_or(0) != 0;
    TestVerdict v = notJudged();
    v.verdict = verdictOfWord(row.text(verdict));
    for (TestKind kind : JudgedMeasurements)
        v.measurements[static_cast<size_t>(kind)].verdict = verdictOfWord(row.text(column(measurementVerdictColumn(kind))));
    listed.value.storedVerdict = v;
    static const size_t bus = column(BusTableColumn);
    listed.value.bench = benchOfText(row.text(bus));
    return listed;
}

} // namespace qvn
