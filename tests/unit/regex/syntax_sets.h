// Short names of the syntax sets for the regex engine's test tables.
#ifndef ZELK_TESTS_UNIT_REGEX_SYNTAX_SETS_H_
#define ZELK_TESTS_UNIT_REGEX_SYNTAX_SETS_H_

#include <cstdint>

#include "regex/regex.h"

namespace zelk {

inline constexpr uint32_t DEF = SYNTAX_DEFAULT;
inline constexpr uint32_t TRAD = SYNTAX_TRADITIONAL;
inline constexpr uint32_t POSIX = SYNTAX_POSIX;
inline constexpr uint32_t DEF_IV = SYNTAX_DEFAULT | SYN_INTERVALS;

}  // namespace zelk

#endif  // ZELK_TESTS_UNIT_REGEX_SYNTAX_SETS_H_
