// String built-ins: length, index, substr, tolower, toupper, match, and the substitution
// engine sub_common behind sub, gsub and gensub. sub_common searches the target text as it
// was before the call and builds the result in one growing buffer, so a global substitution
// is one pass plus the searches.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "arrays/array.h"
#include "builtins/builtins.h"
#include "common/msg.h"
#include "fields/field.h"
#include "interp/interp.h"
#include "regex/re.h"
#include "values/convert.h"
#include "values/format.h"
#include "values/run_state.h"

namespace zelk {

// Evaluates argument cell `arg` and gives it a current string form. Returns a borrowed node
// or a temporary.
[[nodiscard]] static Node* string_arg(Node* arg) { return to_string(tree_eval(arg->left(), 0)); }

Node* string_arg_before(Node* arg, Node* later) {
  Node* s = string_arg(arg);
  if ((s->flags & FL_TEMP) || later == nullptr || operand_is_pure(later)) return s;
  return new_temp_string(s->stptr(), s->str_len());
}

[[nodiscard]] static double numeric_arg(Node* arg) {
  Node* v = tree_eval(arg->left(), 0);
  double x = to_number(v);
  release_if_temp(v);
  return x;
}

Node* do_length(Node* args) {
  Node* s = string_arg(args);
  double len = s->str_len();
  release_if_temp(s);
  return new_number(len, FL_NUM_TEMP);
}

// Letters A-Z and a-z taken as equal; stops agreeing at a NUL both have in the same place.
static bool ascii_case_equal(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; i++) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (to_lower_ascii(x) != to_lower_ascii(y)) return false;
    if (x == '\0') return true;
  }
  return true;
}

Node* do_index(Node* args) {
  Node* s = string_arg_before(args, args->right());
  Held hold_s(s);
  Node* t = string_arg(args->right());
  Held hold_t(t);
  const char* sp = s->stptr();
  const char* tp = t->stptr();
  size_t l1 = s->str_len();
  size_t l2 = t->str_len();
  double result = 0;
  if (l2 > 0 && !ignore_case) {
    if (const char* m = find_bytes(sp, l1, tp, l2)) result = static_cast<double>(m - sp + 1);
  } else if (l2 > 0) {
    unsigned char first = static_cast<unsigned char>(tp[0]);
    for (size_t p = 0; p < l1 && l1 - p >= l2; p++) {
      unsigned char c = static_cast<unsigned char>(sp[p]);
      if (case_fold_table[c] != case_fold_table[first]) continue;
      if (l2 == 1 || ascii_case_equal(sp + p, tp, l2)) {
        result = static_cast<double>(p + 1);
        break;
      }
    }
  }
  return new_number(result, FL_NUM_TEMP);
}

// Truncates toward zero into a range the arithmetic below can hold.
static double truncated(double x) {
  if (std::isnan(x)) return 0;
  return trunc(x);
}

Node* do_substr(Node* args) {
  Node* s = string_arg_before(args, args->right());
  Held hold(s);
  double start = truncated(numeric_arg(args->right())) - 1;
  double slen = s->str_len();
  double length = slen;
  if (args->right()->right() != nullptr) length = truncated(numeric_arg(args->right()->right()));
  if (start < 0) start = 0;
  if (start < slen && length > 0) {
    if (start + length > slen || start + length > 2147483647.0) {
      if (flag_lint && start + length > slen) {
        warning("substr: length %d at position %d exceeds length of first argument",
                static_cast<int>(length > INT_MAX ? INT_MAX : length), static_cast<int>(start + 1));
      }
      length = slen - start;
    }
    size_t from = static_cast<size_t>(start);
    return new_temp_string(s->stptr() + from, static_cast<size_t>(length));
  }
  if (flag_lint) {
    if (start >= slen) {
      warning("substr: position %d is past end of string",
              static_cast<int>(start > INT_MAX ? INT_MAX : start));
    }
    if (length <= 0) {
      warning("substr: length %d <= 0", static_cast<int>(length < INT_MIN ? INT_MIN : length));
    }
  }
  return empty_value;
}

static Node* mapped_copy(Node* args, unsigned char (*map)(unsigned char)) {
  Node* s = string_arg(args);
  size_t len = s->str_len();
  char* buf = static_cast<char*>(xmalloc(len + 2, "do_tolower", "buf"));
  for (size_t i = 0; i < len; i++)
    buf[i] = static_cast<char>(map(static_cast<unsigned char>(s->stptr()[i])));
  buf[len] = '\0';
  release_if_temp(s);
  return new_temp_string_taking(buf, len);
}

Node* do_tolower(Node* args) { return mapped_copy(args, to_lower_ascii); }

Node* do_toupper(Node* args) { return mapped_copy(args, to_upper_ascii); }

static void set_number_var(Node* var, double x) {
  release_node(var->left());
  var->left() = new_number(x, FL_NUM_STORED);
}

Node* do_match(Node* args) {
  Node* s = string_arg_before(args, args->right());
  Held hold(s);
  Regexp* rp = dynamic_regexp(args->right()->left());
  size_t end;
  long k = regexp_match_span(rp, s->stptr(), 0, s->str_len(), &end);
  double rstart = 0, rlength = -1;
  if (k >= 0) {
    rstart = static_cast<double>(k + 1);
    rlength = static_cast<double>(end - static_cast<size_t>(k));
  }
  set_number_var(RSTART_node, rstart);
  set_number_var(RLENGTH_node, rlength);
  return new_number(rstart, FL_NUM_TEMP);
}

namespace {

// Literal bytes and insertion points of a replacement text.
struct ReplacementShape {
  size_t literal_bytes;
  size_t insertions;
};

// Walks the replacement R by the sub/gsub rules (groups off) or the gensub rules (groups
// on), calling `literal` for bytes and `insert` for matched-text (group 0) or group
// insertions. Shared by the sizing pass and the building pass so both read R alike.
template <typename Literal, typename Insert>
void walk_replacement(const char* r, size_t len, bool groups, Literal literal, Insert insert) {
  for (size_t i = 0; i < len; i++) {
    char c = r[i];
    if (c == '&') {
      insert(0);
    } else if (c != '\\') {
      literal(c);
    } else if (groups) {
      // A trailing backslash stands for itself.
      if (i + 1 == len) {
        literal('\\');
      } else if (is_digit(static_cast<unsigned char>(r[i + 1]))) {
        insert(r[++i] - '0');
      } else {
        literal(r[++i]);
      }
    } else if (len - i >= 4 && r[i + 1] == '\\' && r[i + 2] == '\\' && r[i + 3] == '&') {
      literal('\\');
      literal('&');
      i += 3;
    } else if (len - i >= 3 && r[i + 1] == '\\' && r[i + 2] == '&') {
      literal('\\');
      insert(0);
      i += 2;
    } else if (len - i >= 2 && r[i + 1] == '&') {
      literal('&');
      i += 1;
    } else {
      literal('\\');
    }
  }
}

// The growing result buffer of sub_common.
struct SubBuffer {
  char* buf;
  size_t cap;
  size_t len;

  void reserve(size_t need) {
    if (need <= cap) return;
    // The result must fit a string's 32-bit length.
    if (need > UINT32_MAX) {
      memory_exhausted("sub_common", "buf", ENOMEM);
    }
    while (cap < need) cap *= 2;
    buf = static_cast<char*>(xrealloc(buf, cap, "sub_common", "buf"));
  }
  void put(const char* s, size_t n) {
    reserve(len + n + 1);
    append(s, n);
  }
  // put without the check, after a reserve that covers it.
  void append(const char* s, size_t n) {
    if (n == 1) {
      buf[len] = *s;
    } else if (n > 0) {
      memcpy(buf + len, s, n);
    }
    len += n;
  }
};

}  // namespace

// Targets that can be stored into; the result of any other expression goes nowhere.
static bool is_store_target(NodeKind k) {
  return k == NK_SUBSCRIPT || k == NK_FIELD || k == NK_PARAM || is_special_variable(k);
}

// A store target of sub or gsub whose subscript or field number has been evaluated once.
// The old value is read through `expr`, and the slot is found through it again after the
// replacement ran, which may have moved, deleted or replaced the element or the field.
struct SubTarget {
  Node copy{};                // the target expression with its key as a constant
  Node key{};                 // NK_FIELD: the field number
  Node* subscript = nullptr;  // NK_SUBSCRIPT: a subscript string of our own
  Node* expr;
  int32_t field = -1;         // NK_FIELD: the field number when it has a slot, else -1

  explicit SubTarget(Node* target) : expr(target) {
    if (target->kind == NK_FIELD) {
      Node* x = eval_operand(target->left());
      key.kind = NK_VALUE;
      key.flags = FL_NUMBER | FL_NUM_CURRENT | FL_PERMANENT;
      key.num_value() = to_number(x);
      release_if_temp(x);
      // Truncated as every field reference is; out of range goes the general way (fatal).
      double d = key.num_value();
      if (d >= 0 && d < SPLIT_REST) {
        field = static_cast<int32_t>(d);
      } else {
        copy = *target;
        copy.left() = &key;
        expr = &copy;
      }
    } else if (target->kind == NK_SUBSCRIPT) {
      Node* sub = concat_exp(target->right());
      subscript = make_str_node(sub->stptr(), sub->str_len(), 0);
      release_if_temp(sub);
      copy = *target;
      copy.right() = subscript;
      expr = &copy;
    }
  }
  SubTarget(const SubTarget&) = delete;
  SubTarget& operator=(const SubTarget&) = delete;
  ~SubTarget() { release_node(subscript); }

  // The slot of the target, as resolve_target finds it.
  Node** slot(AssignHook* hook) {
    if (field == 0 && zero_is_current) {
      if (hook != nullptr) *hook = resplit_record;
      return &fields_arr[0];
    }
    if (field < 0) return resolve_target(expr, hook);
    if (hook != nullptr) *hook = nullptr;
    return lookup_field(field, hook);
  }
};

// Whether a replacement text is all literal bytes (no & and no backslash).
static bool plain_replacement(Node* r) {
  const char* p = r->stptr();
  for (size_t i = 0, n = r->str_len(); i < n; i++) {
    if (p[i] == '&' || p[i] == '\\') return false;
  }
  return true;
}

// Copies s[0, len) to `out` with every byte c replaced by r; returns the number replaced.
[[gnu::always_inline]] static inline size_t copy_replacing_byte(const char* s, size_t len,
                                                                char c, char r, char* out) {
  size_t count = 0;
  size_t i = 0;
#if defined(__SSE2__)
  if (len >= 16) {
    const __m128i vc = _mm_set1_epi8(c);
    const __m128i vr = _mm_set1_epi8(r);
    auto step = [&](size_t at, unsigned skip) {
      __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at));
      __m128i m = _mm_cmpeq_epi8(x, vc);
      for (unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(m)) >> skip; bits != 0;
           bits &= bits - 1)
        count++;
      x = _mm_or_si128(_mm_andnot_si128(m, x), _mm_and_si128(m, vr));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), x);
    };
    for (; i + 16 <= len; i += 16) step(i, 0);
    // The last 16 bytes again: those already done are written alike and not counted again.
    if (i < len) step(len - 16, static_cast<unsigned>(i - (len - 16)));
    return count;
  }
#endif
  for (; i < len; i++) {
    if (s[i] == c) {
      out[i] = r;
      count++;
    } else {
      out[i] = s[i];
    }
  }
  return count;
}

// The byte c when every match of the pattern is c and each is to become the one plain byte
// r (occurrence -1): then the result is the text with every c mapped. Else -1.
static int mapped_byte(const Regexp* rp, Node* r, long occurrence) {
  if (occurrence != -1 || r->str_len() != 1 || r->stptr()[0] == '&' || r->stptr()[0] == '\\')
    return -1;
  return regexp_single_byte(rp);
}

// The one substitution loop: T = text[0, tlen) with its first match [ms, me) already found;
// the result, replacing every match (occurrence -1) or only the occurrence-th by the string
// value r, is written to `out` (NUL-terminated). Further matches come from the search front.
// Returns the number of matches.
[[gnu::always_inline]] static inline long substitute(Regexp* rp, const char* text, size_t tlen,
                                                     size_t ms, size_t me, Node* r,
                                                     long occurrence, bool groups,
                                                     SubBuffer* out) {
  const bool plain = plain_replacement(r);
  ReplacementShape shape = {r->str_len(), 0};
  if (!plain) {
    shape.literal_bytes = 0;
    walk_replacement(
        r->stptr(), r->str_len(), groups, [&](char) { shape.literal_bytes++; },
        [&](int) { shape.insertions++; });
  }
  size_t pos = 0;
  long count = 0;
  if (const int b = mapped_byte(rp, r, occurrence); b >= 0) {
    out->reserve(tlen + 2);
    count = static_cast<long>(
        copy_replacing_byte(text, tlen, static_cast<char>(b), r->stptr()[0], out->buf));
    out->len = pos = tlen;
  } else {
    for (;;) {
      count++;
      const bool replace = occurrence == -1 || count == occurrence;
      out->reserve(out->len + (ms - pos) +
                   (replace ? shape.literal_bytes + shape.insertions * (me - ms) : me - ms) + 2);
      out->append(text + pos, ms - pos);
      if (!replace) {
        out->append(text + ms, me - ms);
      } else if (plain) {
        out->append(r->stptr(), r->str_len());
      } else {
        walk_replacement(
            r->stptr(), r->str_len(), groups, [&](char c) { out->append(&c, 1); },
            [&](int g) {
              if (g == 0) {
                out->append(text + ms, me - ms);
              } else if (g < span_count(rp) && span_start(rp, g) >= 0) {
                out->put(text + span_start(rp, g),
                         static_cast<size_t>(span_end(rp, g) - span_start(rp, g)));
              }
            });
      }
      if (ms == me && me < tlen) out->append(text + me++, 1);
      pos = me;
      if ((occurrence != -1 && count >= occurrence) || pos >= tlen) break;
      const long k = regexp_match_span(rp, text, pos, tlen - pos, &me);
      if (k < 0) break;
      ms = static_cast<size_t>(k);
    }
  }
  out->put(text + pos, tlen - pos);
  out->buf[out->len] = '\0';
  return count;
}

// substitute_record for every pattern and replacement but a mapped byte: the result goes to
// a buffer of our own, kept from call to call, and then to the store's next record text
// (*text, *len). Returns the number of matches; with none, *text is left alone.
[[gnu::noinline]] static long substitute_into_record_text(Regexp* rp, Node* t, Node* r,
                                                          long occurrence, char** text,
                                                          size_t* len) {
  const size_t tlen = t->str_len();
  size_t me;
  const long k = regexp_match_span(rp, t->stptr(), 0, tlen, &me);
  if (k < 0 || static_cast<size_t>(k) > tlen) return 0;
  static SubBuffer scratch{nullptr, 0, 0};
  if (scratch.buf == nullptr) scratch = {static_cast<char*>(xmalloc(256, "sub_common", "buf")), 256, 0};
  scratch.len = 0;
  const long count =
      substitute(rp, t->stptr(), tlen, static_cast<size_t>(k), me, r, occurrence, false, &scratch);
  *len = scratch.len;
  *text = next_record_text(scratch.len + 1, "sub_common", "buf");
  memcpy(*text, scratch.buf, scratch.len);
  return count;
}

// sub_common for gsub and sub of $0 by a constant string: nothing can change $0 meanwhile,
// and the new text goes to the field store as an assignment to $0 would.
static Node* substitute_record(Regexp* rp, Node* r, long occurrence) {
  Node* t = to_string(zero_is_current ? fields_arr[0] : *lookup_field(0, nullptr));
  const size_t tlen = t->str_len();
  char* text = nullptr;
  size_t len = 0;
  long count = 0;
  if (const int c = mapped_byte(rp, r, occurrence); c >= 0 && tlen <= static_cast<size_t>(INT_MAX)) {
    // The new text has the old length: it is written into the store's buffer at once.
    text = next_record_text(tlen + 2, "sub_common", "buf");
    count = static_cast<long>(
        copy_replacing_byte(t->stptr(), tlen, static_cast<char>(c), r->stptr()[0], text));
    len = tlen;
  } else {
    count = substitute_into_record_text(rp, t, r, occurrence, &text, &len);
  }
  // Given up before the store replaces $0, which may release t's node.
  release_if_temp(t);
  if (count > 0) set_record_text(text, len);
  return new_number(static_cast<double>(count), FL_NUM_TEMP);
}

// The substitution engine: replacement and target come from `args`, whose regex the caller
// has prepared as `rp` (dynamic_regexp); `occurrence` is -1 for every match or the number of
// the one match to replace. Returns a temporary number, the count of matches.
[[gnu::noinline]] static Node* sub_common(Node* args, long occurrence, bool groups,
                                          Node* plain_target, Regexp* rp) {
  Node* re_node = args->left();
  Node* repl_expr = args->right()->left();
  Node* target_expr = plain_target == nullptr ? args->right()->right()->left() : nullptr;

  // The text T to work on, held by a claim of ours so that the replacement cannot take it
  // away: a private copy when it is shared or permanent (a field cell, a constant).
  Held held;  // whatever it holds is a claim of ours
  held.mine = true;
  bool stores = plain_target == nullptr &&
                (target_expr->kind == NK_VAR || is_store_target(target_expr->kind));
  std::optional<SubTarget> where;
  Node* t;
  if (plain_target != nullptr) {
    t = plain_target;
  } else if (!stores) {
    t = to_string(tree_eval(target_expr, 0));
  } else {
    where.emplace(target_expr);
    t = to_string(*where->slot(nullptr));
  }
  size_t tlen = t->str_len();
  size_t me;
  long k = regexp_match_span(rp, t->stptr(), 0, tlen, &me);
  if (k < 0 || static_cast<size_t>(k) > tlen) {
    if (plain_target == nullptr) release_if_temp(t);
    return new_number(0, FL_NUM_TEMP);
  }
  // With a replacement that cannot change anything, a store target that would be copied
  // (a field cell, a shared value) is read in place and the copy is made at the end around
  // the new text.
  bool copy_late = false;
  const bool pure_replacement = operand_is_pure(repl_expr);
  if (plain_target == nullptr) {
    // A value that goes nowhere but belongs to someone (the result of an assignment, say)
    // is worked on as a copy too, so that its holder does not change. So is the value in
    // the slot when the replacement may assign: the fields of $0 point into its text.
    if (t->flags & FL_TEMP) {
      held.n = dupnode(t);
    } else if (!stores || !pure_replacement || t->str_refs() > 1 ||
               (t->flags & (FL_PERMANENT | FL_OWNED)) != FL_OWNED) {
      if (stores && t->kind == NK_VALUE && pure_replacement) {
        copy_late = true;
      } else {
        uint16_t saved = t->flags;
        t->flags &= static_cast<uint16_t>(~FL_OWNED);
        held.n = dupnode(t);
        t->flags = saved;
      }
    } else {
      held.n = dupnode(t);  // a second claim on the slot's own node
    }
    if (!copy_late) {
      t = held.n;
      t->flags |= FL_STRING;  // on our own node: a constant or a field cell is left alone
    }
  }

  Node* r = to_string(tree_eval(repl_expr, 0));
  Held hold_r(r);
  // An assignment as the replacement gives the assigned value, which the store below may
  // replace (gsub(/x/, y = 5, y)).
  Held keep_r;
  keep_r.mine = true;
  if (!pure_replacement && !(r->flags & FL_TEMP)) r = keep_r.n = dupnode(r);
  if (!pure_replacement) {
    // The replacement may have run this very call again, changed IGNORECASE or CONVFMT
    // (and with it the text of a number): search again, so that the spans are this call's.
    rp = dynamic_regexp(re_node);
    tlen = t->str_len();
    k = regexp_match_span(rp, t->stptr(), 0, tlen, &me);
    if (k < 0 || static_cast<size_t>(k) > tlen) return new_number(0, FL_NUM_TEMP);
  }
  SubBuffer out{take_record_buffer(tlen + 2), tlen + 2, 0};
  const long count = substitute(rp, t->stptr(), tlen, static_cast<size_t>(k), me, r, occurrence,
                                groups, &out);
  if (copy_late) {
    // The copy dupnode makes of a node it does not share, holding the new text.
    Node* c = take_node();
    nodes_in_use++;
    *c = *t;
    c->flags = static_cast<uint16_t>((t->flags & ~(FL_OWNED | FL_PERMANENT | FL_TEMP)) | FL_OWNED |
                                     FL_STRING);
    c->str_refs() = 1;
    held.n = t = c;
  } else {
    free_text(t->stptr());
  }
  t->stptr() = out.buf;
  t->str_len() = static_cast<uint32_t>(out.len);
  t->str_fmt() = -1;

  if (stores) {
    AssignHook hook = nullptr;
    Node** slot = where->slot(&hook);
    t->flags &= static_cast<uint16_t>(~(FL_NUM_CURRENT | FL_NUMBER));
    if (*slot != t) {
      release_node(*slot);
      *slot = t;
      held.n = nullptr;  // the slot takes over our claim
    }
    if (hook != nullptr) hook();
  }
  return new_number(static_cast<double>(count), FL_NUM_TEMP);
}

// The replacement of sub or gsub when it is a constant string and the target is $0, else null.
static Node* constant_for_record(Node* args) {
  Node* repl = args->right()->left();
  if (!is_record_reference(args->right()->right()->left()) || repl->kind != NK_VALUE ||
      !string_is_current(repl))
    return nullptr;
  return repl;
}

static Node* sub_or_gsub(Node* args, long occurrence) {
  Regexp* rp = dynamic_regexp(args->left());
  if (Node* r = constant_for_record(args)) return substitute_record(rp, r, occurrence);
  return sub_common(args, occurrence, false, nullptr, rp);
}

Node* do_sub(Node* args) { return sub_or_gsub(args, 1); }

Node* do_gsub(Node* args) { return sub_or_gsub(args, -1); }

Node* do_gensub(Node* args) {
  Node* how_cell = args->right()->right();
  Node* how = tree_eval(how_cell->left(), 0);
  Node* target = to_string(tree_eval(how_cell->right()->left(), 0));
  Node* result = new_temp_string(target->stptr(), target->str_len());
  release_if_temp(target);
  long occurrence;
  if (how->flags & (FL_STRING | FL_STR_CURRENT)) {
    to_string(how);
    occurrence = how->str_len() > 0 && (how->stptr()[0] == 'g' || how->stptr()[0] == 'G') ? -1 : 1;
  } else {
    // A positive how below 1 (0.5) truncates to 0: no match is the one to replace.
    double d = to_number(how);
    occurrence = d > 0 ? (d > 1e15 ? 1000000000000000L : static_cast<long>(d)) : 1;
  }
  release_if_temp(how);
  Node* count = sub_common(args, occurrence, true, result, dynamic_regexp(args->left()));
  release_node(count);
  return result;
}

Node* do_sprintf(Node* args) { return format_arguments(args, evaluate_operand); }

}  // namespace zelk
