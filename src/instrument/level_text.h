#pragma once
// The level the audio test set reports, and the text the level command carries.
#include <string>
#include <string_view>

namespace qvn {

// The third piece of the reply split at '"', ',', '+', 'd', 'B' and 'm' (empty pieces
// dropped), read as a decimal number; 0 when there is no such piece or no number in it.
double levelFromReply(std::string_view reply);

// 7 significant digits, trailing zeros removed but the decimal point kept: 2.8, 16., 0.,
// 12.34568; below 0.1 or from 10 000 000 on in exponent form with three digits: 5.e-002.
std::string formatLevel(double level);

} // namespace qvn
