/*
 * Turns exported text back into values for comparison, with Python printing the CSV rows as one
 * JSON array that is parsed here.
 */
#include "e2e/exported_rows.h"

#include "e2e/station_run.h"
#include "support/command_output.h"
#include "support/shell_quote.h"

namespace qvn::test {

std::vector<std::vector<std::string>> csvRows(const std::string& file) {
    const std::string rows =
        testing::commandOutput("python3 -c 'import csv, json, sys; "
                               "print(json.dumps(list(csv.reader(open(sys.argv[1], newline=\"\")))))' " +
                               shellQuote(file));
    return nlohmann::json::parse(rows).get<std::vector<std::vector<std::string>>>();
}

std::vector<nlohmann::json> jsonLines(const std::string& text) {
    std::vector<nlohmann::json> objects;
    size_t from = 0;
    // Only text ended by a newline counts as a line; a remainder after the last one is ignored. An
    // empty line makes the parser throw.
    for (size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        objects.push_back(nlohmann::json::parse(text.substr(from, end - from)));
    return objects;
}

} // namespace qvn::test
