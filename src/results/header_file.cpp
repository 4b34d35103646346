/*
 * Turns header text into a HeaderFile and back through one list of member pointers, where a
 * pointer's index is its line's index in the file. Parsing stores through the pointers; formatting
 * and lines() read through them.
 */
#include "results/header_file.h"

#include "results/working_file_io.h"

namespace qvn {

namespace {

// The members in line order, so parsing and formatting cannot disagree.
template <typename Header> auto lineMembers(Header& h) {
    return std::array{&h.dateItem,  &h.timeItem,  &h.oxideBatch, &h.productType, &h.bias,       &h.recordLevel,
                      &h.thickness, &h.viscosity, &h.coater,     &h.rollSize,    &h.rollNumber, &h.operatorName};
}

} // namespace

// Listed by hand, apart from lineMembers: a changed order there has to be repeated here.
std::array<std::string, 10> HeaderFile::fields() const {
    return {oxideBatch, productType, bias, recordLevel, thickness, viscosity, coater, rollSize, rollNumber,
            operatorName};
}

std::array<std::string, HeaderLineCount> HeaderFile::lines() const {
    std::array<std::string, HeaderLineCount> out;
    const auto members = lineMembers(*this);
    // The member list may not outgrow HeaderLineCount, or this would write past the end of out.
    for (size_t i = 0; i < members.size(); ++i) out[i] = *members[i];
    return out;
}

HeaderFile parseHeaderText(std::string_view content) {
    HeaderFile header;
    const std::vector<std::string> lines = splitLines(content);
    const auto members = lineMembers(header);
    // With only five lines the loop stops after bias, and recordLevel and the later members stay
    // empty.
    for (size_t i = 0; i < members.size() && i < lines.size(); ++i) *members[i] = lines[i];
    return header;
}

std::string formatHeaderText(const HeaderFile& header) {
    std::string text;
    for (const std::string* line : lineMembers(header)) {
        text += *line;
        text += '\n';
    }
    return text;
}

std::optional<HeaderFile> readHeaderFile(const std::string& name) {
    const auto content = readWorkingFile(name);
    if (!content) return std::nullopt;
    return parseHeaderText(*content);
}

} // namespace qvn
