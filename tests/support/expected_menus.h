#pragma once
// The single-test menus as their description draws them.
#include "station/test_kind.h"
#include "support/expected_screen.h"

namespace qvn::test {

ExpectedScreen expectedSelectionMenu();
ExpectedScreen expectedTestMenu(TestKind kind);

} // namespace qvn::test
