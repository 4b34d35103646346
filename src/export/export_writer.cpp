#include "export/export_writer.h"

#include <cstdio>

namespace qvn {

namespace {

class CsvWriter final : public ExportWriter {
public:
    explicit CsvWriter(std::ostream& out) : out_(out) {
        line(exportColumns());
    }
    void write(const ExportRow& row) override { line(row.values); }

private:
    void line(const std::vector<std::string>& values) {
        std::string text;
        for (size_t i = 0; i < values.size(); ++i) {
            if (i) text += ',';
            text += csvField(values[i]);
        }
        text += "\r\n";
        out_ << text;
    }

    std::ostream& out_;
};

// Written by hand rather than through a JSON object: a test has some two
// hundred keys, and a million tests must stream quickly.
class JsonLinesWriter final : public ExportWriter {
public:
    explicit JsonLinesWriter(std::ostream& out) : out_(out) {
        for (const std::string& column : exportColumns()) keys_.push_back(jsonString(column) + ":");
    }
    void write(const ExportRow& row) override {
        std::string text = "{";
        for (size_t i = 0; i < keys_.size() && i < row.values.size(); ++i) {
            if (i) text += ',';
            text += keys_[i];
            if (i == 0) text += std::to_string(row.record);
            else if (keys_[i] == FailingRowsKey) text += jsonArray(row.failingRows);
            else text += jsonString(row.values[i]);
        }
        text += "}\n";
        out_ << text;
    }

private:
    static std::string jsonArray(const std::vector<std::string>& values) {
        std::string text = "[";
        for (size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + jsonString(values[i]);
        return text + "]";
    }

    inline static const std::string FailingRowsKey = jsonString(FailingRowsColumn) + ":";
    std::ostream& out_;
    std::vector<std::string> keys_;
};

} // namespace

std::string jsonString(const std::string& value) {
    std::string text = "\"";
    for (char c : value) {
        const auto code = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (code < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
            text += escaped;
        } else {
            text += c;
        }
    }
    return text + "\"";
}

std::string csvField(const std::string& value) {
    if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::unique_ptr<ExportWriter> makeExportWriter(ExportFormat format, std::ostream& out) {
    if (format == ExportFormat::Csv) return std::make_unique<CsvWriter>(out);
    return std::make_unique<JsonLinesWriter>(out);
}

} // namespace qvn
