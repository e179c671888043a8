// Arithmetic, random-number and system built-ins. rand and srand always offer the generator
// a 512-byte state area, so it runs with degree 63 and separation 1.
#include <sys/wait.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "builtins/builtins.h"
#include "builtins/random.h"
#include "common/msg.h"
#include "interp/interp.h"
#include "io/redirect.h"
#include "values/convert.h"

namespace zelk {

// Evaluates the argument expression of list cell `arg` as a number and releases it.
static double numeric_arg(Node* arg) {
  Node* v = tree_eval(arg->left(), 0);
  double x = to_number(v);
  release_if_temp(v);
  return x;
}

static Node* number_result(double x) { return new_number(x, FL_NUM_TEMP); }

Node* do_exp(Node* args) {
  double x = numeric_arg(args);
  errno = 0;
  double r = exp(x);
  if (errno == ERANGE) warning("exp argument %g is out of range", x);
  return number_result(r);
}

Node* do_log(Node* args) {
  double x = numeric_arg(args);
  if (x < 0) warning("log called with negative argument %g", x);
  return number_result(log(x));
}

Node* do_sqrt(Node* args) {
  double x = numeric_arg(args);
  if (x < 0) warning("sqrt called with negative argument %g", x);
  return number_result(sqrt(x));
}

Node* do_sin(Node* args) { return number_result(sin(numeric_arg(args))); }

Node* do_cos(Node* args) { return number_result(cos(numeric_arg(args))); }

Node* do_atan2(Node* args) {
  double y = numeric_arg(args);
  double x = numeric_arg(args->right());
  return number_result(atan2(y, x));
}

Node* do_int(Node* args) { return number_result(trunc(numeric_arg(args))); }

static bool random_first_use = true;
static int32_t last_seed = 1;
static uint32_t random_area[128];

Node* do_rand(Node*) {
  if (random_first_use) {
    (void)initstate(1, random_area, sizeof random_area);
    seed_random(1);
    random_first_use = false;
  }
  return number_result(random() / 2147483647.0);
}

// Truncates toward zero into the signed 32-bit range; out-of-range seeds wrap modulo 2^32.
// Infinities and NaN have no such value and seed with 0.
static int32_t seed_from(double x) {
  if (!std::isfinite(x)) return 0;
  double t = trunc(x);
  if (t >= -2147483648.0 && t <= 2147483647.0) return static_cast<int32_t>(t);
  double m = fmod(t, 4294967296.0);
  if (m < 0) m += 4294967296.0;
  return static_cast<int32_t>(static_cast<uint32_t>(m));
}

Node* do_srand(Node* args) {
  int32_t previous = last_seed;
  if (random_first_use) {
    (void)initstate(1, random_area, sizeof random_area);
    random_first_use = false;
  } else {
    (void)setstate(random_area);
  }
  if (args != nullptr)
    last_seed = seed_from(numeric_arg(args));
  else
    last_seed = seed_from(static_cast<double>(time(nullptr)));
  seed_random(static_cast<uint32_t>(last_seed));
  return number_result(previous);
}

Node* do_system(Node* args) {
  flush_all_output();
  Node* cmd = to_string(tree_eval(args->left(), 0));
  int status = 0;
  if (cmd->str_len() > 0 && cmd->stptr()[0] != '\0') {
    int r = system(cmd->stptr());
    // A command ended by a signal must not look like a success: it gives 256 plus the
    // signal number, as closing a pipe to it does.
    if (r != -1 && WIFSIGNALED(r))
      status = 256 + WTERMSIG(r);
    else
      status = (r >> 8) & 0xff;
  }
  release_if_temp(cmd);
  return number_result(status);
}

Node* do_fflush(Node* args) {
  if (args == nullptr) return number_result(flush_output(stdout, nullptr) == 0 ? 0 : -1);
  Node* name = to_string(tree_eval(args->left(), 0));
  Held hold(name);
  if (name->str_len() == 0) return number_result(flush_all_output());
  Redirection* rp = find_redirection(name->stptr(), name->str_len());
  if (rp != nullptr) {
    if (rp->redir_flags & (RD_WRITE | RD_APPEND)) {
      if (rp->stream == nullptr) return number_result(1);
      // A command that stopped reading makes the flush fail instead of killing the run.
      PipeWriteScope pipe_scope((rp->redir_flags & RD_PIPE) != 0);
      return number_result(flush_output(rp->stream, rp) == 0 ? 0 : -1);
    }
    warning("fflush: cannot flush: %s `%s' opened for reading, not writing",
            (rp->redir_flags & RD_PIPE) ? "pipe" : "file", name->stptr());
    return number_result(1);
  }
  std::string_view n(name->stptr(), name->str_len());
  if (n == "/dev/stdout") return number_result(flush_output(stdout, nullptr) == 0 ? 0 : -1);
  if (n == "/dev/stderr") return number_result(flush_output(stderr, nullptr) == 0 ? 0 : -1);
  warning("fflush: `%s' is not an open file or pipe", name->stptr());
  return number_result(1);
}

Node* do_close(Node* args) {
  Node* v = eval_operand(args != nullptr ? args->left() : nullptr);
  Node* name = to_string(v);
  Redirection* rp = find_redirection(name->stptr(), name->str_len());
  release_if_temp(v);
  if (rp == nullptr) return new_number(0, FL_NUM_TEMP);
  flush_output(stdout, nullptr);
  return new_number(close_redirection(rp, false), FL_NUM_TEMP);
}

}  // namespace zelk
