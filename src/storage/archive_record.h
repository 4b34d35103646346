#pragma once
// The archive record: twelve blank-padded character fields in 57 bytes. The
// buffer grows to the file's record length when that is larger; the bytes
// after the fields stay zero.
#include "storage/archive_file.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qvn {

// In record order, which is also the order of the header file's lines.
enum class ArchiveField {
    Date, Time, OxideBatch, ProductType, Bias, RecordLevel, Thickness, Viscosity, Coater, RollSize, RollNumber,
    Operator
};
inline constexpr int ArchiveFieldCount = 12;

struct ArchiveFieldLayout {
    int offset;
    int width;
};

inline constexpr std::array<ArchiveFieldLayout, ArchiveFieldCount> ArchiveFields{{
    {0, 7}, {7, 5}, {12, 4}, {16, 5}, {21, 2}, {23, 2}, {25, 11}, {36, 2}, {38, 2}, {40, 4}, {44, 3}, {47, 10},
}};

class ArchiveRecord {
public:
    ArchiveRecord() : bytes_(ArchiveRecordLength, '\0') {}

    // Cut to the field's width, padded with blanks.
    void store(ArchiveField field, std::string_view value);
    // Without the trailing blanks.
    std::string load(ArchiveField field) const;
    // The field's bytes as stored, blanks and all.
    std::string_view padded(ArchiveField field) const;

    // Zero bytes throughout, at least the archive's record length.
    void clear();
    // Makes room for a file whose records are longer; the extra bytes are zero.
    void fitTo(int recordLength);

    std::vector<char>& bytes() { return bytes_; }
    const std::vector<char>& bytes() const { return bytes_; }

private:
    std::vector<char> bytes_;
};

} // namespace qvn
