/*
 * Holds the complete text of a starter limits file as one string constant, ready to be written out
 * and later read back by parseLimits. The text is input for that reader: its tables and keys have
 * to be spelled as limits_file.cpp looks them up, because a misspelt key only yields a warning and
 * leaves its limit unset.
 */
#include "verdict/default_limits.h"

namespace qvn {

const std::string_view DefaultLimitsText = R"(# limits.toml: the limits every test of this station is judged by.
# Each roll is judged against the master set chosen for its test (NewBase or
# WashBase); a product type may have limits of its own under
# [SET.product_type."TYPE".MEASUREMENT], which replace only the keys given there.
# A measurement without a table is not judged ("NOT JUDGED"). Every number has
# its unit in its name; each is a finite number of 0 or more (no nan, no inf),
# and a count a whole number. Edit with care: a file that cannot be read judges
# nothing, and the station says where it went wrong when it starts.
version = 1

[NewBase.frequency_response]
# Allowed deviation of the roll from the master, either way, per frequency
# band (the first band that holds a row of the value table counts).
bands = [
  { from_hz = 40, to_hz = 10000, deviation_db = 1.0 },
  { from_hz = 10000, to_hz = 20000, deviation_db = 2.0 },
]

[NewBase.third_harmonic]
# Per level row: at most this far above the master (as a ratio) ...
above_master_db = 6.0
# ... or, instead or as well, at most this many percentage points above it:
# above_master_percent = 0.5
# ... and never above this, whatever the master shows.
maximum_percent = 10.0

[NewBase.maximum_output]
# Each 1 dB compression number at most this far below the master's.
below_master_db = 1.5

[NewBase.spectral_noise]
# Signal-to-noise ratio at least the master's minus this ...
ratio_below_master_db = 3.0
# ... and the highest band at most the master's plus this.
highest_above_master_db = 3.0

[NewBase.flutter_wow]
# Absolute maxima for every flutter row (200 Hz to 8 Hz) and every wow row (6.3 Hz to 0.5 Hz).
flutter_maximum_percent = 0.10
wow_maximum_percent = 0.10

[NewBase.dropouts]
# Over the eleven time rows of the dropout screen: each row, and all of them together.
per_time_maximum_count = 30
total_maximum_count = 150

# For instance, a product type with a stricter distortion maximum:
# [NewBase.product_type."PT7".third_harmonic]
# maximum_percent = 8.0

[WashBase.frequency_response]
bands = [
  { from_hz = 40, to_hz = 10000, deviation_db = 1.0 },
  { from_hz = 10000, to_hz = 20000, deviation_db = 2.0 },
]

[WashBase.third_harmonic]
above_master_db = 6.0
maximum_percent = 10.0

[WashBase.maximum_output]
below_master_db = 1.5

[WashBase.spectral_noise]
ratio_below_master_db = 3.0
highest_above_master_db = 3.0

[WashBase.flutter_wow]
flutter_maximum_percent = 0.10
wow_maximum_percent = 0.10

[WashBase.dropouts]
per_time_maximum_count = 30
total_maximum_count = 150
)";

} // namespace qvn
