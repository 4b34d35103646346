#pragma once
// The menu screens (master set selection, single-test menus) as their description draws them.
#include "core/test_kind.h"
#include "support/expected_screen.h"

namespace qvn::test {

ExpectedScreen expectedMasterSetSelection();
ExpectedScreen expectedSelectionMenu();
ExpectedScreen expectedTestMenu(TestKind kind);

} // namespace qvn::test
