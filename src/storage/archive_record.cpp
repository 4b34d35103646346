/*
 * Maps each field to its slice of one byte buffer through the ArchiveFields table, so that writing
 * and reading agree on where a field lies.
 */
#include "storage/archive_record.h"

#include "platform/isam/record_fields.h"

#include <algorithm>
#include <span>

namespace qvn {

namespace {

// The enum value is the index: OxideBatch is 2, which gives offset 12 and width 4.
const ArchiveFieldLayout& layout(ArchiveField field) { return ArchiveFields[static_cast<size_t>(field)]; }

} // namespace

void ArchiveRecord::store(ArchiveField field, std::string_view value) {
    const auto& f = layout(field);
    stchar(value, std::span<char>(bytes_).subspan(static_cast<size_t>(f.offset), static_cast<size_t>(f.width)));
}

std::string ArchiveRecord::load(ArchiveField field) const {
    const auto& f = layout(field);
    return ldchar(
        std::span<const char>(bytes_).subspan(static_cast<size_t>(f.offset), static_cast<size_t>(f.width)));
}

std::string_view ArchiveRecord::padded(ArchiveField field) const {
    const auto& f = layout(field);
    // The view points into bytes_ and is no longer valid once fitTo grows the buffer.
    return std::string_view(bytes_.data() + f.offset, static_cast<size_t>(f.width));
}

void ArchiveRecord::clear() {
    // Keeps a length that fitTo has grown.
    bytes_.assign(bytes_.size(), '\0');
}

void ArchiveRecord::fitTo(int recordLength) {
    if (recordLength > static_cast<int>(bytes_.size())) bytes_.resize(static_cast<size_t>(recordLength), '\0');
}

} // namespace qvn
