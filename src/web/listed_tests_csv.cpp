/*
 * Builds the whole CSV in one string: the heading line, then a line for each test in the order
 * given, with CR LF after each.
 */
#include "web/listed_tests_csv.h"

#include "export/export_writer.h"
#include "web/page_layout.h"
#include "web/test_summary_queries.h"

namespace qvn {

std::string listedTestsCsv(const std::vector<TestSummary>& tests) {
    std::string csv = "record,stored_at_utc,station,oxide_batch,product_type,coater,roll_number,operator,verdict,why\r\n";
    for (const TestSummary& t : tests) {
        const HeaderFile& id = t.identification;
        csv += std::to_string(t.record);
        // These values stand in the order of the heading's names after "record"; moving one
        // without the other puts data under the wrong heading.
        for (const std::string& value : {t.storedAt, t.station, id.oxideBatch, id.productType, id.coater, id.rollNumber,
                                         id.operatorName, std::string(verdictWord(t.verdict)), whyText(t)})
            csv += "," + csvField(trimmedField(value));
        csv += "\r\n";
    }
    return csv;
}

} // namespace qvn
