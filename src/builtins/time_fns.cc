// systime and strftime. strftime's output is limited to 100 bytes; a result that does not
// fit is the empty string.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "builtins/builtins.h"
#include "builtins/time_format.h"
#include "common/msg.h"
#include "interp/interp.h"
#include "values/convert.h"
#include "values/run_state.h"

namespace zelk {

Node* do_systime(Node*) { return new_number(static_cast<double>(time(nullptr)), FL_NUM_TEMP); }

Node* do_strftime(Node* args) {
  static bool warned_empty_format = false;
  const char* format = "%a %b %d %H:%M:%S %Z %Y";
  Node* fmt = nullptr;
  time_t stamp = time(nullptr);
  if (args != nullptr) {
    fmt = string_arg_before(args, args->right());
    format = fmt->stptr();
    if (flag_lint && fmt->str_len() == 0 && !warned_empty_format) {
      warned_empty_format = true;
      warning("strftime called with empty format string");
    }
    if (args->right() != nullptr) {
      Node* v = tree_eval(args->right()->left(), 0);
      double x = trunc(to_number(v));
      release_if_temp(v);
      // Time stamps beyond what the clock type holds are clamped.
      if (std::isnan(x)) x = 0;
      if (x > 9.0e15) x = 9.0e15;
      if (x < -9.0e15) x = -9.0e15;
      stamp = static_cast<time_t>(x);
    }
  }
  Held hold(fmt);
  struct tm broken;
  char out[100];
  size_t len = 0;
  if (localtime_r(&stamp, &broken) != nullptr) len = format_time(out, sizeof out, format, &broken);
  return new_temp_string(out, len);
}

}  // namespace zelk
