/*
 * Formats export rows as CSV or JSON lines and hands each finished line to the stream. Both
 * writers take their columns from exportColumns when they are made and then match a row's values
 * to them by position. The escaping functions append to a given text, so a writer can reuse one
 * buffer, and two wrappers return a new string instead. Stream errors are not examined here; they
 * stay in the stream's state for the caller.
 */
#include "export/export_writer.h"

#include <algorithm>
#include <cstdio>

namespace qvn {

namespace {

// Each line is built in one buffer kept from line to line and handed over whole.
class CsvWriter final : public ExportWriter {
public:
    // The header row goes out on construction, so an export that selects no test still has one.
    explicit CsvWriter(std::ostream& out) : out_(out) {
        line(exportColumns());
    }
    void write(const ExportRow& row) override { line(row.values); }

private:
    void line(const std::vector<std::string>& values) {
        text_.clear();
        for (size_t i = 0; i < values.size(); ++i) {
            if (i) text_ += ',';
            appendCsvField(text_, values[i]);
        }
        text_ += "\r\n";
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    }

    std::ostream& out_;
    std::string text_;
};

// Written by hand rather than through a JSON object: a test has some two
// hundred keys, and a million tests must stream quickly.
class JsonLinesWriter final : public ExportWriter {
public:
    explicit JsonLinesWriter(std::ostream& out) : out_(out) {
        const std::vector<std::string> columns = exportColumns();
        // Keys are escaped once here, colon included, and copied unchanged into each object.
        for (const std::string& column : columns) keys_.push_back(jsonString(column) + ":");
        // Found by name, so the array follows the column if it moves.
        failingRowsAt_ = static_cast<size_t>(std::find(columns.begin(), columns.end(), FailingRowsColumn) - columns.begin());
    }
    void write(const ExportRow& row) override {
        text_.clear();
        text_ += '{';
        // Bounded by both lists: a row shorter than the columns yields an object without the last
        // keys.
        for (size_t i = 0; i < keys_.size() && i < row.values.size(); ++i) {
            if (i) text_ += ',';
            text_ += keys_[i];
            // The first column is the record number, written unquoted from row.record; values[0]
            // is not used.
            if (i == 0) text_ += std::to_string(row.record);
            else if (i == failingRowsAt_) appendJsonArray(row.failingRows);
            else appendJsonString(text_, row.values[i]);
        }
        text_ += "}\n";
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    }

private:
    void appendJsonArray(const std::vector<std::string>& values) {
        text_ += '[';
        for (size_t i = 0; i < values.size(); ++i) {
            if (i) text_ += ',';
            appendJsonString(text_, values[i]);
        }
        text_ += ']';
    }

    std::ostream& out_;
    std::vector<std::string> keys_;
    size_t failingRowsAt_ = 0;
    std::string text_;
};

} // namespace

// Bytes from 0x80 up pass unchanged, so UTF-8 text stays as it is.
void appendJsonString(std::string& out, std::string_view value) {
    out += '"';
    // Runs of plain characters go over whole; only what must be escaped goes one by one.
    size_t plain = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        const auto code = static_cast<unsigned char>(value[i]);
        if (code >= 0x20 && code != '"' && code != '\\') continue;
        // With the value a"b the loop stops at index 1, appends the run "a", sets plain to 2 and
        // writes the escaped quote; the append after the loop adds "b".
        out.append(value, plain, i - plain);
        plain = i + 1;
        if (code == '"' || code == '\\') {
            out += '\\';
            out += value[i];
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
            out += escaped;
        }
    }
    out.append(value, plain, value.size() - plain);
    out += '"';
}

std::string jsonString(std::string_view value) {
    std::string text;
    appendJsonString(text, value);
    return text;
}

// The value 12" becomes "12""": the quote inside is doubled and the whole is enclosed. An empty
// value stays empty, without quotes.
void appendCsvField(std::string& out, std::string_view value) {
    const bool quoted = std::any_of(value.begin(), value.end(),
                                    [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
    if (!quoted) {
        out += value;
        return;
    }
    out += '"';
    for (char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string csvField(std::string_view value) {
    std::string text;
    appendCsvField(text, value);
    return text;
}

std::unique_ptr<ExportWriter> makeExportWriter(ExportFormat format, std::ostream& out) {
    if (format == ExportFormat::Csv) return std::make_unique<CsvWriter>(out);
    return std::make_unique<JsonLinesWriter>(out);
}

} // namespace qvn
