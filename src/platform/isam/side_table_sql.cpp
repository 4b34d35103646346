/*
 * Makes the SQL text fragments for side tables by single passes over plain strings: names are
 * quoted, placeholders filled and parameter marks rewritten without parsing the SQL around them.
 */
#include "platform/isam/side_table_sql.h"

#include <cctype>
#include <charconv>

namespace qvn {

std::string quotedName(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string sideColumnList(const SideTable& table) {
    std::string list;
    for (const TableColumn& column : table.columns) list += (list.empty() ? "" : ", ") + quotedName(column.name);
    return list;
}

std::string withTableName(const std::string& sql, const std::string& tableName) {
    static constexpr std::string_view Placeholder = "{table}";
    std::string out;
    size_t from = 0;
    // The search goes on behind the placeholder in sql itself, so a table name that contains
    // "{table}" is not replaced again.
    for (size_t at; (at = sql.find(Placeholder, from)) != std::string::npos; from = at + Placeholder.size())
        out += sql.substr(from, at - from) + quotedName(tableName);
    return out + sql.substr(from);
}

std::string withDollarParameters(const std::string& sql) {
    std::string out = sql;
    // A '?' counts when a digit follows: "a = ?12" becomes "a = $12".
    for (size_t i = 0; i + 1 < out.size(); ++i)
        if (out[i] == '?' && std::isdigit(static_cast<unsigned char>(out[i + 1]))) out[i] = '$';
    return out;
}

std::string numberText(double value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

} // namespace qvn
