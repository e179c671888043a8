// The print and printf statements: their items are evaluated and written one by one.
#include <cstring>

#include "interp/interp.h"
#include "interp/interp_private.h"
#include "io/output.h"
#include "values/convert.h"
#include "values/format.h"
#include "values/run_state.h"

namespace zelk {

// Returns false when there is no stream to write to.
[[gnu::always_inline]] static inline bool choose_stream(Node* redir, OutputTarget* out) {
  return redir == nullptr ? out->to_stdout() : out->to(open_redirection_of(redir, nullptr));
}

// The OFMT text as a length-delimited format.
static void ofmt_format(const char** text, size_t* len) {
  if (ofmt_index >= 0 && ofmt_index < fmt_count) {
    *text = fmt_list[ofmt_index]->stptr();
    *len = fmt_list[ofmt_index]->str_len();
  } else {
    *text = ofmt_text;
    *len = strlen(ofmt_text);
  }
}

// The value whose text print writes for the item value `v`: a number is formatted with OFMT
// where that differs from CONVFMT. Returns `v` or a temporary.
static Node* print_value(Node* v) {
  if (v->flags & FL_NUMBER) {
    if (ofmt_index == convfmt_index) return to_string(v);
    const char* f;
    size_t flen;
    ofmt_format(&f, &flen);
    Node* text = format_values(f, flen, &v, 1);
    release_if_temp(v);
    return text;
  }
  if (!(v->flags & FL_STR_CURRENT)) return force_string(v);
  return v;
}

// An item that is a concatenation: its operands' texts go out one by one, once all are
// evaluated.
[[gnu::noinline]] static void print_concat(Node* cell, OutputTarget* out) {
  auto emit = [](const char* text, size_t len, void* context) {
    auto* target = static_cast<OutputTarget*>(context);
    put_bytes(text, len, target->stream(), "print", target->rp);
  };
  concat_parts(cell->left(), emit, out);
  if (cell->right() != nullptr) put_bytes(ofs_text, ofs_length, out->stream(), "print", out->rp);
}

// The print statement; `parts` when an item is a concatenation.
template <bool parts>
static void print_items(Node* items, Node* redir) {
  OutputTarget out;
  if (!choose_stream(redir, &out)) return;
  for (Node* cell = items; cell != nullptr; cell = cell->right()) {
    if (parts && cell->left()->kind == NK_CONCAT) {
      print_concat(cell, &out);
      continue;
    }
    Node* v = eval_operand(cell->left());
    if ((v->flags & (FL_NUMBER | FL_STR_CURRENT)) != FL_STR_CURRENT) v = print_value(v);
    Held hold(v);
    FILE* fp = out.stream();
    put_bytes(v->stptr(), v->str_len(), fp, "print", out.rp);
    if (cell->right() != nullptr) put_bytes(ofs_text, ofs_length, fp, "print", out.rp);
  }
  if (ors_length > 0) {
    FILE* fp = out.stream();
    put_bytes(ors_text, ors_length, fp, "print", out.rp);
    end_statement(fp, "print", out.rp);
  }
}

void do_print(Node* items, Node* redir) { print_items<false>(items, redir); }

void print_parts(Node* items, Node* redir) { print_items<true>(items, redir); }

void do_printf(Node* items, Node* redir) {
  OutputTarget out;
  if (!choose_stream(redir, &out)) return;
  // The stream is looked up only once the arguments are evaluated: one may close it.
  auto emit = [](const char* text, size_t len, void* context) {
    auto* target = static_cast<OutputTarget*>(context);
    output_write(text, len, target->stream(), "printf", target->rp, true);
  };
  format_for_output(items, evaluate_operand, emit, &out);
}

}  // namespace zelk
