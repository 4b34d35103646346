#pragma once
// Numbers on the chart screens are written with a fixed count of significant
// digits: fixed notation while the integer part fits in those digits and the
// magnitude is at least 0.1, exponent notation (one digit before the point,
// three-digit exponent) otherwise. Trailing decimal zeros are dropped; a point
// left without decimals stays ("4.", "-65."), and a number whose integer part
// takes all the digits has no point ("12", "-103"). Zero is written "0.".
#include <string>

namespace qvn {

std::string formatSignificant(double value, int digits);

} // namespace qvn
