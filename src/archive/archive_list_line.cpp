/*
 * Lays a record out as one fixed-width line by walking a column table, whose order sets the order
 * on screen.
 */
#include "archive/archive_list_line.h"

#include <array>

namespace qvn {

namespace {

struct Column {
    ArchiveField field;
    // Widths add up to 57 and blanks to 23, which makes the 80 of ArchiveListLineWidth; change one
    // and another must give way.
    size_t width;
    size_t blanksAfter;
};

// Columns 0-6, 9-13, 16-19, 20-24, 28-29, 32-33, 35-45, 47-48, 50-51, 53-56, 58-60, 63-72.
constexpr std::array<Column, ArchiveFieldCount> Columns{{
    {ArchiveField::Date, 7, 2},        {ArchiveField::Time, 5, 2},        {ArchiveField::OxideBatch, 4, 0},
    {ArchiveField::ProductType, 5, 3}, {ArchiveField::Bias, 2, 2},        {ArchiveField::RecordLevel, 2, 1},
    {ArchiveField::Thickness, 11, 1},  {ArchiveField::Viscosity, 2, 1},   {ArchiveField::Coater, 2, 1},
    {ArchiveField::RollSize, 4, 1},    {ArchiveField::RollNumber, 3, 2},  {ArchiveField::Operator, 10, 7},
}};

} // namespace

std::string archiveListLine(const ArchiveRecord& record) {
    std::string line;
    line.reserve(ArchiveListLineWidth);
    for (const Column& column : Columns) {
        std::string value = record.load(column.field);
        // Pads a short value and cuts a long one, so an empty field still holds its place and
        // later columns stay aligned.
        value.resize(column.width, ' ');
        line += value;
        line.append(column.blanksAfter, ' ');
    }
    return line;
}

} // namespace qvn
