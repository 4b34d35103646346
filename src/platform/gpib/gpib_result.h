#pragma once
// Result codes of the bus backends. Callers only tell zero from non-zero; the
// values exist so that a trace says why an operation failed.
namespace qvn::gpib {

constexpr int kOk = 0;
constexpr int kBadArgument = 4;   // an address list or board number that cannot be used
constexpr int kNoListener = 2;    // nobody answers at that address
constexpr int kTimeout = 6;       // the adapter or the device stayed silent
constexpr int kNotConnected = 7;  // the link to the controller is down
constexpr int kAdapterError = 8;  // the controller answered something unexpected

} // namespace qvn::gpib
