#pragma once
// The Gage R&R page: the rolls tested more than once in the selection, and
// per key figure the repeatability, reproducibility and %GRR of its tolerance
// with the plants' reading of it.
#include "assurance/grr_report.h"
#include "web/test_catalogue.h"

#include <string>

namespace qvn {

std::string grrPage(const GrrQuery& query, const GrrStudy& study);

} // namespace qvn
