// Entry point: the whole program runs on a large stack so that deep recursion in awk
// functions ends with a diagnostic rather than a crash.
#include "values/run_state.h"

#include <cstdlib>

#include "driver/startup.h"

namespace {

struct MainArgs {
  int argc;
  char** argv;
};

int run_zelk(void* p) {
  auto* args = static_cast<MainArgs*>(p);
  zelk::start_up(args->argc, args->argv);
  return zelk::run_program();
}

}  // namespace

int main(int argc, char** argv) {
  MainArgs args{argc, argv};
  return zelk::run_on_big_stack(run_zelk, &args);
}
