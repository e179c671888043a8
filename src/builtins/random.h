// The random-number generator behind rand and srand, exposed for tests.
#ifndef ZELK_BUILTINS_RANDOM_H_
#define ZELK_BUILTINS_RANDOM_H_

#include <cstddef>
#include <cstdint>

namespace zelk {

// Takes `area` (size bytes; the kind follows from the size) as the current state, seeded
// with `seed`. Returns the previous area, or null (and reports) when size is below 8.
uint32_t* initstate(uint32_t seed, uint32_t* area, size_t size);
// Makes `area` current again from its header word. Returns the previous area.
uint32_t* setstate(uint32_t* area);
// Reseeds the current area.
void seed_random(uint32_t seed);
// The next value, 0 to 2147483647.
uint32_t random();

}  // namespace zelk

#endif  // ZELK_BUILTINS_RANDOM_H_
