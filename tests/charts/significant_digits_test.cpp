/*
 * Checks the number format of the charts with a table of values, digit counts and expected texts.
 */
#include "charts/significant_digits.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qvn {
namespace {

struct Case {
    double value;
    int digits;
    const char* text;
};

TEST(FormatSignificant, WritesTheDigitsByTheRule) {
    // Trailing zeros go, but the point stays while the whole part has fewer digits than asked: 16
    // is "16." with three digits, 11 is "11" with two. Larger values, and small ones such as 0.05,
    // take a three-digit exponent. Rounding comes first, so 99.96 gives "100", and negative zero
    // loses its sign.
    const Case cases[] = {
        {12.34, 2, "12"},          {3.456, 2, "3.5"},          {-0.456, 2, "-0.46"},
        {4.0000002, 2, "4."},      {18.000001, 2, "18"},        {11, 2, "11"},
        {-72.46, 3, "-72.5"},      {-102.6, 3, "-103"},         {-81.9f, 3, "-81.9"},
        {-65.0, 3, "-65."},        {16, 3, "16."},              {1230 / std::sqrt(248.0), 7, "78.10508"},
        {99.96, 3, "100"},         {0.1, 2, "0.1"},             {0.05, 2, "5.e-002"},
        {123.4, 2, "1.2e+002"},    {-1234.5, 3, "-1.23e+003"},  {0.0, 2, "0."},
        {-0.0, 3, "0."},           {7.0, 1, "7"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatSignificant(c.value, c.digits), c.text) << c.value << " / " << c.digits;
}

} // namespace
} // namespace qvn
