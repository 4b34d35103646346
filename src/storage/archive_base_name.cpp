/*
 * Derives the common file name of a test's archive copies from three record fields: they are
 * joined, cut into pieces, reduced to the first three pieces and cleared of risky characters.
 * Nothing but the field values enters the name, so equal fields give equal names, and different
 * records can share one.
 */
#include "storage/archive_base_name.h"

#include "results/working_file_io.h"

namespace qvn {

namespace {

constexpr std::string_view NameSeparators = " \"";
constexpr size_t NamePieces = 3;
constexpr char SafeCharacter = '_';

// Taken as unsigned so that bytes above 0x7F do not turn negative and count as control characters.
bool unsafeCharacter(unsigned char c) { return c == '/' || c == '\\' || c < 0x20 || c == 0x7F; }

std::string madeSafe(const std::string& name) {
    std::string safe = name;
    for (size_t i = 0; i < name.size(); ++i) {
        const bool dot = name[i] == '.';
        // Neighbours are read from the unchanged name: "a..b" becomes "a__b", where looking at the
        // edited copy would leave "a_.b". A single inner dot stays.
        const bool inDotRun = dot && ((i > 0 && name[i - 1] == '.') || (i + 1 < name.size() && name[i + 1] == '.'));
        if (unsafeCharacter(static_cast<unsigned char>(name[i])) || (dot && i == 0) || inDotRun)
            safe[i] = SafeCharacter;
    }
    return safe;
}

} // namespace

std::string archiveBaseName(std::string_view oxideBatch, std::string_view coater, std::string_view rollNumber) {
    std::string joined = std::string(oxideBatch) + std::string(coater) + std::string(rollNumber);
    std::string name;
    auto pieces = splitPieces(joined, NameSeparators);
    // An inner blank uses up a piece: "K1 2 ", "45 " and "07" give K1, 2 and 45, and the 07 is
    // dropped.
    for (size_t i = 0; i < pieces.size() && i < NamePieces; ++i) name += pieces[i];
    return madeSafe(name);
}

std::string archiveBaseName(const ArchiveRecord& record) {
    // With the blanks that pad them, so an inner blank splits a value as it did in the header.
    return archiveBaseName(record.padded(ArchiveField::OxideBatch), record.padded(ArchiveField::Coater),
                           record.padded(ArchiveField::RollNumber));
}

std::string archiveCopyName(const std::string& baseName, int number) {
    return baseName + "." + std::to_string(number);
}

} // namespace qvn
