/*
 * Builds a stored test's value from its record image and its stored files. File names are turned
 * into stored numbers, and the numbers looked up among the files, so that readRollResults can ask
 * for contents by name. Where the files give no identification, the record's own fields stand in.
 */
#include "storage/stored_value.h"

#include "measurement/key_figures.h"
#include "measurement/roll_test_reading.h"
#include "storage/archive_bench.h"
#include "storage/archive_record.h"
#include "storage/archived_files.h"

#include <algorithm>

namespace qvn {

namespace {

// A record without its files: the record's fields, cut to their widths, are all there is.
HeaderFile identificationOfRecord(const std::string& image) {
    ArchiveRecord record;
    // The record takes the image's length first, so that the copy below has room for each byte.
    record.fitTo(static_cast<int>(image.size()));
    std::copy(image.begin(), image.end(), record.bytes().begin());
    HeaderFile h;
    // The order must be that of ArchiveField: the loop below uses one index for both.
    std::string* lines[] = {&h.dateItem,  &h.timeItem,  &h.oxideBatch, &h.productType, &h.bias,       &h.recordLevel,
                            &h.thickness, &h.viscosity, &h.coater,     &h.rollSize,    &h.rollNumber, &h.operatorName};
    for (int k = 0; k < ArchiveFieldCount; ++k) *lines[k] = record.load(static_cast<ArchiveField>(k));
    return h;
}

// The pointer leads into files and holds only as long as that vector is unchanged; nullptr when
// the number is not there.
const std::string* fileNumbered(const std::vector<StoredFile>& files, int number) {
    for (const StoredFile& f : files)
        if (f.number == number) return &f.content;
    return nullptr;
}

} // namespace

int storedNumberOf(std::string_view workingFile) {
    for (const auto* list : {&ArchivedFiles, &ArchivedMasterFiles})
        for (const ArchivedFile& file : *list)
            if (workingFile == file.workingFile) return file.number;
    return 0;
}

StoredValue storedValueOf(const std::string& image, const std::vector<StoredFile>& files,
                          StoredVerdictReader& verdicts) {
    StoredValue stored;
    // Hands out views into files, not copies, and nullopt for a file that was not stored.
    const FileContents contents = [&files](std::string_view name) -> std::optional<std::string_view> {
        const std::string* content = fileNumbered(files, storedNumberOf(name));
        return content ? std::optional<std::string_view>(*content) : std::nullopt;
    };
    RollTest& value = stored.value;
    value.test = readRollResults(AutomaticTestFiles.test, contents);
    // Must be noted before the next line, which fills the identification in either case.
    stored.identificationInFull = value.test.identification.has_value();
    if (!stored.identificationInFull) value.test.identification = identificationOf(identificationOfRecord(image));
    // One master file is enough to count as stored; without any, value.master stays as
    // constructed.
    for (const ArchivedFile& file : ArchivedMasterFiles)
        stored.masterStored = stored.masterStored || fileNumbered(files, file.number);
    if (stored.masterStored) value.master = readRollResults(AutomaticTestFiles.master, contents);
    value.storedVerdict = verdicts.read(files);
    value.bench = storedBench(files);
    return stored;
}

std::vector<int> summaryFiles() {
    // Headers, verdict and bench first, then the files behind the key figures.
    std::vector<int> numbers{storedNumberOf(AutomaticTestFiles.test.header),
                             storedNumberOf(AutomaticTestFiles.master.header), VerdictFileNumber,
                             BenchFileNumber};
    for (const std::string& name : keyFigureFiles()) numbers.push_back(storedNumberOf(name));
    return numbers;
}

} // namespace qvn
