/*
 * Appends a stored test's roll and readings to the station's assurance file as a new reference.
 * The test is read first, then the file's text is extended in memory, parsed as a whole and only
 * then written, so a text the parser objects to never replaces the file.
 */
#include "assurance/reference_command.h"

#include "assurance/assurance_file.h"
#include "export/stored_test_reader.h"
#include "measurement/value_reading.h"
#include "results/working_file_io.h"

#include <nlohmann/json.hpp>

#include <iostream>

namespace qvn {

namespace {

// A TOML basic string: JSON's escapes are TOML's.
std::string quoted(const std::string& text) { return nlohmann::json(text).dump(); }

// The leading newline keeps the header on its own line even when the file does not end in one.
// Figures without a reading are left out, and verifyGroup later reports no data for them.
std::string referenceBlock(const StoredTest& test) {
    const HeaderFile& roll = test.identification().text;
    std::string block = "\n[[reference]]   # accepted from record " + std::to_string(test.recordNumber) + ", stored " +
                        test.storedAt + "\n";
    block += "oxide_batch = " + quoted(roll.oxideBatch) + "\n";
    block += "coater = " + quoted(roll.coater) + "\n";
    block += "roll_number = " + quoted(roll.rollNumber) + "\n";
    block += "record = " + std::to_string(test.recordNumber) + "\n";
    // Must follow the plain keys: in TOML, keys after this header belong to the sub-table, so a
    // `record` written below it would become a figure.
    block += "[reference.figures]\n";
    for (const KeyFigureGroup& group : test.figures)
        for (const KeyFigure& figure : group.figures)
            if (const auto value = readingOf(figure.test))
                block += quoted(std::string(figure.name)) + " = " + nlohmann::json(*value).dump() + "\n";
    return block;
}

} // namespace

ExitCode runReferenceCommand(int64_t record, IsamBackend& archive, const std::filesystem::path& dir) {
    StoredTest test;
    if (const int error = StoredTestReader(archive).read(record, test)) {
        std::cerr << "qvn-station reference: " << storedTestReadFailure(error, archive) << "\n";
        return ExitCode::ArchiveNotRead;
    }
    const std::string name = (dir / AssuranceFileName).string();
    const RegularFileRead read = readWorkingFile(name, size_t{1} << 20);
    const std::string before = read.content ? *read.content : std::string(DefaultAssuranceText);
    const std::string after = before + referenceBlock(test);
    // Parses old text and new block together, so a problem already present in the file also stops
    // the command here.
    if (const AssuranceReading check = parseAssurance(after); !check.problem.empty()) {
        std::cerr << "qvn-station reference: " << check.problem << "\n";
        return ExitCode::OutputNotWritten;
    }
    if (!writeWorkingFile(name, after)) {
        std::cerr << "qvn-station reference: cannot write " << name << "\n";
        return ExitCode::OutputNotWritten;
    }
    std::cout << "reference " << test.identification().text.rollNumber << " accepted from record " << record << "\n";
    return ExitCode::Completed;
}

} // namespace qvn
