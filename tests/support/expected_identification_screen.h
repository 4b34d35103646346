#pragma once
// The identification screens as their description draws them, before any field is typed,
// with the date-time text of the visit.
#include "support/expected_screen.h"

namespace qvn::test {

ExpectedScreen expectedIdentificationScreen(std::string_view company, std::string_view notice,
                                            std::string_view title, int titleColumn,
                                            std::string_view dateText);

} // namespace qvn::test
