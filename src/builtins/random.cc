// The additive feedback generator behind rand and srand. Its output for a given seed is part
// of the language's observable behaviour, so it is implemented here rather than taken from
// the C library. A state area's first word is its header: 0 for kind 0, otherwise
// 5 * rear + kind.
#include "builtins/random.h"

#include <cstdio>

namespace zelk {

namespace {

struct Generator {
  int kind;
  int degree;
  int separation;
  uint32_t* header;  // first word of the current area
  uint32_t* words;   // the words in use, after the header
  int front;
  int rear;
};

struct KindShape {
  int degree;
  int separation;
};
constexpr KindShape kind_shapes[5] = {{0, 0}, {7, 3}, {15, 1}, {31, 3}, {63, 1}};

Generator gen;

void save_header() {
  if (gen.header == nullptr) return;
  *gen.header = gen.kind == 0 ? 0 : static_cast<uint32_t>(5 * gen.rear + gen.kind);
}

}  // namespace

uint32_t random() {
  if (gen.kind == 0) {
    gen.words[0] = (gen.words[0] * 1103515245u + 12345u) & 0x7fffffffu;
    return gen.words[0];
  }
  gen.words[gen.front] += gen.words[gen.rear];
  uint32_t r = gen.words[gen.front] >> 1;
  if (++gen.front >= gen.degree) {
    gen.front = 0;
    ++gen.rear;
  } else if (++gen.rear >= gen.degree) {
    gen.rear = 0;
  }
  return r;
}

void seed_random(uint32_t seed) {
  gen.words[0] = seed;
  if (gen.kind == 0) return;
  for (int i = 1; i < gen.degree; i++) gen.words[i] = gen.words[i - 1] * 1103515245u + 12345u;
  gen.front = gen.separation;
  gen.rear = 0;
  for (int i = 0; i < 10 * gen.degree; i++) (void)random();
}

uint32_t* initstate(uint32_t seed, uint32_t* area, size_t size) {
  if (size < 8) {
    fprintf(stderr, "initstate: not enough state (%d bytes) with which to do jack; ignored.\n",
            static_cast<int>(size));
    return nullptr;
  }
  uint32_t* previous = gen.header;
  save_header();
  gen.kind = size < 32 ? 0 : size < 64 ? 1 : size < 128 ? 2 : size < 256 ? 3 : 4;
  gen.degree = kind_shapes[gen.kind].degree;
  gen.separation = kind_shapes[gen.kind].separation;
  gen.header = area;
  gen.words = area + 1;
  seed_random(seed);
  save_header();
  return previous;
}

uint32_t* setstate(uint32_t* area) {
  uint32_t* previous = gen.header;
  save_header();
  int32_t h = static_cast<int32_t>(area[0]);
  int k = h % 5;
  if (k < 0) {
    fputs("setstate: state info has been munged; not changed.\n", stderr);
  } else {
    gen.kind = k;
    gen.degree = kind_shapes[k].degree;
    gen.separation = kind_shapes[k].separation;
  }
  gen.header = area;
  gen.words = area + 1;
  if (gen.kind != 0) {
    gen.rear = h / 5;
    gen.front = (gen.rear + gen.separation) % gen.degree;
  }
  return previous;
}

}  // namespace zelk
