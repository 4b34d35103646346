#pragma once
// Writes export rows as they come: CSV after RFC 4180 (a header row, CR LF
// line ends, quotes around a value with a comma, a quote or a line end, a
// quote doubled) or JSON lines (one object a test, keys as the CSV columns,
// the failing rows as an array, the record number as a number).
#include "export/export_row.h"

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace qvn {

enum class ExportFormat { Csv, JsonLines };

class ExportWriter {
public:
    virtual ~ExportWriter() = default;
    virtual void write(const ExportRow& row) = 0;
};

std::unique_ptr<ExportWriter> makeExportWriter(ExportFormat format, std::ostream& out);

// A JSON string of UTF-8 text, with quotes, backslashes and control characters escaped.
std::string jsonString(std::string_view value);
void appendJsonString(std::string& out, std::string_view value);

// One CSV field, quoted when it must be.
std::string csvField(std::string_view value);
void appendCsvField(std::string& out, std::string_view value);

} // namespace qvn
