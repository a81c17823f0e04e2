// SPDX-FileCopyrightText: 2026 The progression-suffix authors
// SPDX-License-Identifier: MIT
#ifndef PROGRESSION_SUFFIX_H
#define PROGRESSION_SUFFIX_H

#include <cstdint>

// Returns the 1-based position of the first element of the longest suffix of
// values[0..count-1] in which all neighbouring steps are equal. Steps wrap
// modulo 2^64, so values near the ends of the range compare by their wrapped
// differences. Requires count >= 2; the result lies in [1, count - 1]. Reads
// nothing in front of the first step that breaks the progression.
std::int32_t progression_suffix_start(const std::int64_t* values, std::int32_t count);

#endif
