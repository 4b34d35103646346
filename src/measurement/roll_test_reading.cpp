/*
 * Turns file contents into the values of a RollTest. A TestFileNames says which files belong to
 * the roll and to its master, readRollResults fetches each through the caller's contents function
 * and parses it, and readBench does the same for a bench file's content already fetched. Files
 * that are absent or have no name leave their part empty and stop nothing, so a partly recorded
 * test can still be read.
 */
#include "measurement/roll_test_reading.h"

#include "measurement/row_table.h"
#include "measurement/value_reading.h"
#include "platform/font/cp437.h"
#include "results/bench_file.h"
#include "results/working_file_io.h"
#include "results/working_file_names.h"

namespace qvn {

// The curves and values stand in the order of TestKind, because readRollResults indexes them by
// the kind's number. Swapping two entries would file one measurement's readings under another
// without any error.
const TestFileNames AutomaticTestFiles{
    .test = {files::RollHeader,
             {files::FrequencyResponseCurve, files::ThirdHarmonicCurve, files::MaximumOutputCurve,
              files::SpectralNoiseCurve, files::FlutterWowCurve, files::DropoutCurve},
             {files::FrequencyResponseValues, files::ThirdHarmonicValues, files::MaximumOutputValues,
              files::SpectralNoiseValues, files::FlutterWowValues, files::DropoutValues}},
    .master = {files::MasterHeader,
               {files::MasterFrequencyResponseCurve, files::MasterThirdHarmonicCurve, files::MasterMaximumOutputCurve,
                files::MasterSpectralNoiseCurve, files::MasterFlutterWowCurve, files::MasterDropoutCurve},
               {files::MasterFrequencyResponseValues, files::MasterThirdHarmonicValues,
                files::MasterMaximumOutputValues, files::MasterSpectralNoiseValues, files::MasterFlutterWowValues,
                files::MasterDropoutValues}},
    .bench = files::TestBenchFile,
};

TestFileNames singleTestFileNames(TestKind kind) {
    TestFileNames names;
    const auto f = files::singleTestFiles(kind);
    // A kind without single-test files returns names that are all nullptr, which readRollResults
    // reads as a roll with no header, values or curves.
    if (!f) return names;
    const auto k = static_cast<size_t>(kind);
    names.test.header = f->header;
    names.test.curves[k] = f->curve;
    names.test.values[k] = f->values;
    names.master.header = f->comparisonHeader;
    names.master.curves[k] = f->comparisonCurve;
    names.master.values[k] = f->comparisonValues;
    names.bench = f->bench;
    return names;
}

namespace {

// The field editor pads a typed value with blanks to its width; they are not the operator's.
std::string typedText(std::string_view raw) {
    while (!raw.empty() && raw.back() == ' ') raw.remove_suffix(1);
    // Only blanks at the end are dropped, so "AB 12  " becomes "AB 12". They go before the
    // conversion, while each character is still one byte of the code page.
    return cp437TextToUtf8(raw);
}

} // namespace

Identification identificationOf(const HeaderFile& raw) {
    // Both copies start out equal, then the loop rewrites text and leaves raw untouched. A header
    // field not listed in the loop would keep its padding and code page in text as well.
    Identification id{raw, raw};
    for (std::string* field : {&id.text.dateItem, &id.text.timeItem, &id.text.oxideBatch, &id.text.productType,
                               &id.text.bias, &id.text.recordLevel, &id.text.thickness, &id.text.viscosity,
                               &id.text.coater, &id.text.rollSize, &id.text.rollNumber, &id.text.operatorName})
        *field = typedText(*field);
    return id;
}

RollResults readRollResults(const RollFileNames& names, const FileContents& contents) {
    RollResults roll;
    // The null check must come first: contents takes a string_view, which cannot be made from a
    // null pointer. The curve and value names below are guarded for the same reason.
    if (names.header)
        if (const auto header = contents(names.header)) roll.identification = identificationOf(parseHeaderText(*header));
    for (const RowTable& table : rowTables()) {
        const auto k = static_cast<size_t>(table.measurement);
        MeasurementData& data = roll.measurements[k];
        // The view is valid only until the next call of contents, so the rows are built from it
        // before the curve is fetched. Fetching both first would leave values pointing at content
        // that may be gone.
        const auto values = names.values[k] ? contents(names.values[k]) : std::nullopt;
        data.valuesRead = values.has_value();
        // The row count comes from the table and not from the file, so an absent file still gives
        // a full set of empty rows; valuesRead tells it apart from a file that is there but blank.
        data.rows = valueRows(values.value_or(std::string_view()), table.rows.size());
        if (names.curves[k])
            if (const auto curve = contents(names.curves[k])) data.curve = parseCurve(*curve);
    }
    return roll;
}

std::optional<TestBench> readBench(const std::optional<std::string_view>& content) {
    return content ? parseBenchFile(*content) : std::nullopt;
}

} // namespace qvn
