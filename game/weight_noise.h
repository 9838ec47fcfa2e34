// The random disturbance of the evaluation weights that makes the lower levels play less
// consistently.
#pragma once

#include <cstdint>

namespace kav5 {

// One weight from r uniform in [0, 1): level 1 (ADVANCED) round(r * 5 + 1), giving 1..6; level 2
// (NOVICE) round(r * 10 - 2), giving -2..8. Rounding is to the nearest integer with halves to
// even, so the end values are half as likely as the inner ones.
int16_t DrawWeight(int random_level, double r);

}  // namespace kav5
