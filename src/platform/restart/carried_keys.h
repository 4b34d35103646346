#pragma once
// The unread keys of a warm restart travel to the new program in an anonymous
// file whose descriptor it inherits, not as an argument: one argument may hold
// at most 128 KiB, and a long key script would make the restart fail.
#include <string>
#include <string_view>

namespace qvn {

// An anonymous file holding `keys`, read from its start, left open across
// exec. Throws std::runtime_error saying why when it cannot be made.
int carryKeys(std::string_view keys);

// The keys of the file a restarted program was given, which it closes.
// Throws std::runtime_error saying why when they cannot be read.
std::string takeCarriedKeys(int fd);

} // namespace qvn
