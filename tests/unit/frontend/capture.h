// Shared by the front-end tests: what a dump routine prints, as a string.
#ifndef ZELK_TESTS_UNIT_FRONTEND_CAPTURE_H_
#define ZELK_TESTS_UNIT_FRONTEND_CAPTURE_H_

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zelk {

inline std::string capture(void (*dump)(FILE*)) {
  char* buf = nullptr;
  size_t len = 0;
  FILE* out = open_memstream(&buf, &len);
  dump(out);
  fclose(out);
  std::string s(buf, len);
  free(buf);
  return s;
}

}  // namespace zelk

#endif  // ZELK_TESTS_UNIT_FRONTEND_CAPTURE_H_
