// The charts for a browser say nothing of the station's keys.
#include "web/stored_test_svg.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(StoredTestSvg, TheStationsKeyHintsBecomeBlanksAndTheRestStaysWhereItWas) {
    const std::pair<const char*, const char*> cases[] = {
        {"MASTER             P=print C=cnt", "MASTER                          "},
        {"    P=print C=cnt    ", "                     "},
        {"    N=New W=Wash    ", "                    "},
        {"   M=Make Comparison", "                    "},
        {"TEST                  ", "TEST                  "},
        {"P=print", "P=print"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(withoutKeyHints(text), shown) << text;
}

} // namespace
} // namespace qvn
