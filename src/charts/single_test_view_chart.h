#pragma once
// The screens of the single-test comparison views: each drawn like the
// automatic test's screen of its kind, with the single test's title and legends.
#include "charts/chart_description.h"
#include "core/test_kind.h"

#include <optional>

namespace qvn {

// The view's screen: the automatic test's screen of the kind with the single
// test's files, title and legends; nullopt for kinds without a view.
std::optional<ChartDescription> singleTestViewChart(TestKind kind);

} // namespace qvn
