#pragma once
// The report's first page, the test's certificate: the roll and the master it
// was compared with, the station, the bench that measured it (SIMULATED when
// no instrument did), the program, when it was tested, the verdict, every
// measurement's table of results against the limits, and the signatures.
// Everything is laid out to fit one upright A4 page: long texts wrap, and
// the tables are set smaller when a test has more to say than the page holds.
#include "export/stored_test.h"
#include "verdict/limits.h"

#include <optional>
#include <string>

typedef struct _cairo cairo_t;

namespace qvn {

inline constexpr double PortraitWidth = 595.28, PortraitHeight = 841.89;

// What the report knows of the limits the test was judged by.
struct JudgedLimits {
    std::optional<Limits> limits; // the station's limits file, when it is the one the test was judged by
    std::string note;             // what the page says of them beside the file's hash
};

void drawCertificatePage(cairo_t* cr, const StoredTest& test, const JudgedLimits& limits);

} // namespace qvn
