// Expression evaluation. tree_eval returns a borrowed node (a variable's value, a field, an
// element, a constant) or a temporary the caller releases. A borrowed operand whose storage a
// later operand could replace (an assignment, a call, getline, ...) is kept alive with a
// claim of its own (`Held`) until it has been used, so an operand always contributes the
// value it had when it was evaluated. Numbers are taken from an operand as soon as it has
// been evaluated, so arithmetic holds no node across its second operand.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/msg.h"
#include "fields/field.h"
#include "interp/interp.h"
#include "interp/interp_private.h"
#include "io/io.h"
#include "regex/re.h"
#include "values/convert.h"
#include "values/run_state.h"

namespace zelk {

// x ^ y: repeated multiplication for a whole exponent in 32-bit range that is not negative.
// Exponents beyond a million go by squaring, so that a base close to 1 cannot stall the
// program for seconds; their results differ from the long product at most in the last bits.
static double power(double x, double y) {
  if (y >= 0 && y <= INT32_MAX) {
    int32_t n = static_cast<int32_t>(y);
    if (n == y) {
      if (n == 0) return 1;
      if (n > (1 << 20)) {
        double r = 1;
        double b = x;
        for (uint32_t e = static_cast<uint32_t>(n); e != 0; e >>= 1) {
          if (e & 1) r *= b;
          b *= b;
        }
        return r;
      }
      double r = x;
      for (int32_t i = 1; i < n; i++) {
        double next = r * x;
        if (next == r) break;  // 0, infinity, 1, or no further change
        r = next;
      }
      return r;
    }
  }
  return pow(x, y);
}

// a - b * trunc(a / b); the caller has rejected b == 0.
static double awk_mod(double a, double b) {
  double t = a / b;
  t = std::isfinite(t) ? trunc(t) : t;
  return a - b * t;
}

double arith_general(NodeKind op, double l, double r) {
  switch (op) {
    case NK_DIVIDE:
      if (r == 0) fatal("division by zero attempted");
      return l / r;
    case NK_ASSIGN_DIVIDE:
      if (r == 0) fatal("division by zero attempted in /=");
      return l / r;
    case NK_MODULO:
      if (r == 0) fatal("division by zero attempted in mod");
      return awk_mod(l, r);
    case NK_ASSIGN_MODULO:
      if (r == 0) fatal("division by zero attempted in %%=");
      return awk_mod(l, r);
    case NK_POWER:
    case NK_ASSIGN_POWER:
      return power(l, r);
    default:
      ZELK_CANT_HAPPEN();
  }
}

// Concatenation of a left-nested chain of NK_CONCAT nodes in one result buffer.
//
// An operand that is a number without a current text is formatted into a buffer of the
// concatenation's own instead of being given a cached text: the value stays a plain number,
// which a counter such as the i of "abc" i can go on updating in place.
// The common chain of two operands, without scratch lists.
static Node* concat_two(Node* n) {
  char lbuf[number_text_size];
  char rbuf[number_text_size];
  Held left;
  const char* lp = lbuf;
  size_t ll = 0;
  Node* l = eval_operand(n->left());
  if (number_text(l, lbuf, &ll)) {
    release_if_temp(l);
    l = nullptr;
  } else {
    l = to_string(l);
    if (operand_is_pure(n->right())) {
      left.n = l;
    } else {
      l = left.keep(l);
    }
  }
  const char* rp = rbuf;
  size_t rl = 0;
  Node* r = eval_operand(n->right());
  if (number_text(r, rbuf, &rl)) {
    release_if_temp(r);
    r = nullptr;
  } else {
    r = to_string(r);
    rp = r->stptr();
    rl = r->str_len();
  }
  if (l != nullptr) {
    lp = l->stptr();
    ll = l->str_len();
  }
  size_t total = ll + rl;
  char* buf = static_cast<char*>(xmalloc(total + 2, "tree_eval", "str"));
  if (ll > 0) memcpy(buf, lp, ll);
  if (rl > 0) memcpy(buf + ll, rp, rl);
  buf[total] = '\0';
  if (r != nullptr) release_if_temp(r);
  return new_temp_string_taking(buf, total);
}

namespace {
// The operands of a left-nested chain of NK_CONCAT nodes from its `first` operand on,
// evaluated left to right into texts that stay valid until they are written out: a value is
// held with a claim of its own when an operand after it may change storage, and a number
// without a current text is formatted apart (it stays a plain number).
class ConcatParts {
 public:
  // `first` is 0 or 1.
  ConcatParts(Node* chain, size_t first) {
    size_t n = 1;
    for (Node* c = chain; c->kind == NK_CONCAT; c = c->left()) n++;
    count_ = n - first;
    ops_ = count_ > small_count ? static_cast<Operand*>(
                                      xmalloc(sizeof(Operand) * count_, "tree_eval", "treelist"))
                                : small_;
    Node* c = chain;
    for (size_t i = n; i-- > 1; c = c->left()) ops_[i - first].tree = c->right();
    if (first == 0) ops_[0].tree = c;
  }
  ConcatParts(const ConcatParts&) = delete;
  ConcatParts& operator=(const ConcatParts&) = delete;
  ~ConcatParts() {
    // Also when a transfer unwinds through the evaluation.
    for (size_t i = 0; i < done_; i++) {
      if (ops_[i].mine) {
        release_node(ops_[i].value);
      } else {
        release_if_temp(ops_[i].value);
      }
    }
    if (ops_ != small_) free(ops_);
  }

  // Evaluates the operands; returns the length of their texts together.
  size_t evaluate() {
    bool impure_after = false;
    for (size_t i = count_; i-- > 0;) {
      ops_[i].mine = impure_after;
      if (!impure_after && !operand_is_pure(ops_[i].tree)) impure_after = true;
    }
    size_t total = 0;
    for (size_t i = 0; i < count_; i++) {
      Operand& op = ops_[i];
      Node* v = eval_operand(op.tree);
      size_t k;
      if (number_text(v, op.num, &k)) {
        release_if_temp(v);
        op.value = empty_value;
        op.mine = false;
        op.in_num = true;
        op.num_len = static_cast<uint8_t>(k);
        done_ = i + 1;
        total += k;
        continue;
      }
      v = to_string(v);
      op.in_num = false;
      if (op.mine) {
        if (value_is_stable(v)) {
          op.mine = false;
        } else {
          v = dupnode(v);
        }
      }
      op.value = v;
      done_ = i + 1;
      total += v->str_len();
    }
    return total;
  }

  // Hands each text, in order, to f(text, len).
  template <class F>
  void each(F&& f) const {
    for (size_t i = 0; i < count_; i++) {
      const Operand& op = ops_[i];
      if (op.in_num) {
        f(op.num, size_t{op.num_len});
      } else {
        f(op.value->stptr(), size_t{op.value->str_len()});
      }
    }
  }

  // Writes the texts at `p`; returns the end.
  char* write(char* p) const {
    each([&p](const char* text, size_t len) {
      if (len > 0) memcpy(p, text, len);
      p += len;
    });
    return p;
  }

 private:
  struct Operand {
    Node* tree;
    Node* value;  // empty_value when the text is in `num`
    bool mine;    // a claim of our own on a borrowed value
    bool in_num;  // the text is the formatted number in `num`
    uint8_t num_len;
    char num[number_text_size];
  };
  static constexpr size_t small_count = 16;
  Operand small_[small_count];
  Operand* ops_;
  size_t count_;
  size_t done_ = 0;
};
}  // namespace

void concat_parts(Node* chain, void (*emit)(const char* text, size_t len, void* context),
                  void* context) {
  ConcatParts parts(chain, 0);
  (void)parts.evaluate();
  parts.each([=](const char* text, size_t len) { emit(text, len, context); });
}

[[gnu::noinline]] static Node* eval_concat(Node* n) {
  if (n->left()->kind != NK_CONCAT) return concat_two(n);
  ConcatParts parts(n, 0);
  size_t total = parts.evaluate();
  char* buf = static_cast<char*>(xmalloc(total + 2, "tree_eval", "str"));
  *parts.write(buf) = '\0';
  return new_temp_string_taking(buf, total);
}

// Makes room for `added` more bytes after the text of `v` (held by `v` alone), growing its
// buffer by doubling; false when the total would not fit a text's length.
static bool grow_text(Node* v, size_t added) {
  size_t total = size_t{v->str_len()} + added;
  if (total > UINT32_MAX) return false;
  if (total + 2 > text_capacity(v)) {
    size_t doubled = 2 * size_t{v->str_len()};
    v->stptr() = resize_text(v->stptr(), total + 2 < doubled ? doubled : total + 2, "tree_eval",
                             "str");
  }
  return true;
}

Node* append_to_variable(Node* n) {
  Node* target = n->left();
  Node* rhs = n->right();
  Node* old = target->kind == NK_VAR ? target->left() : scalar_param_value(target);
  if (old == nullptr || !sole_text(old)) return assign_scalar(n);
  Node* var = target->kind == NK_VAR ? target : param_node(target);
  if (rhs->left()->kind != NK_CONCAT) {
    // v = v x with x a constant or another variable: read without evaluation.
    Node* r = plain_operand(rhs->right());
    if (r != nullptr && r != old) {
      char num[number_text_size];
      size_t len;
      const char* text = operand_text(r, num, &len);
      if (!grow_text(old, len)) return assign_scalar(n);
      if (len > 0) memcpy(old->stptr() + old->str_len(), text, len);
      set_rewritten_text(var, old, size_t{old->str_len()} + len);
      return old;
    }
  }
  // The variable's text, as its operand gives it, stays ours while the parts are evaluated,
  // whatever they store.
  Held claim;
  claim.own(dupnode(old));
  ConcatParts parts(rhs, 1);
  size_t added = parts.evaluate();
  Node* now = target->kind == NK_VAR ? target->left() : scalar_param_value(target);
  if (now == old && old->str_refs() == 2 && grow_text(old, added)) {
    // Nothing else took the text meanwhile: it grows in place.
    claim.n = nullptr;
    old->str_refs()--;
    parts.write(old->stptr() + old->str_len());
    set_rewritten_text(var, old, size_t{old->str_len()} + added);
    return old;
  }
  size_t total = size_t{old->str_len()} + added;
  char* buf = static_cast<char*>(xmalloc(total + 2, "tree_eval", "str"));
  memcpy(buf, old->stptr(), old->str_len());
  *parts.write(buf + old->str_len()) = '\0';
  return assign_value(target, new_temp_string_taking(buf, total));
}

// Truth of the matching operators, and of a regexp used as a value (matched against $0).
static bool match_holds(Node* n) {
  Node* re;
  Held subject;
  if (n->kind == NK_REGEX) {
    re = n;
    subject.n = to_string(record_value());
  } else {
    re = n->right();
    Node* v = to_string(eval_operand(n->left()));
    bool dynamic = re->kind == NK_REGEX && !(re->regex_flags() & RE_FLAG_CONSTANT);
    if (dynamic && !operand_is_pure(re->pattern_source())) {
      subject.keep(v);
    } else {
      subject.n = v;
    }
  }
  Regexp* rp = dynamic_regexp(re);
  Node* s = subject.n;
  bool need = anchors_need_engine(re, s->stptr(), s->str_len());
  long r = regexp_search(rp, s->stptr(), 0, s->str_len(), need);
  bool matched = r != -1;
  return n->kind == NK_NO_MATCH ? !matched : matched;
}

[[gnu::noinline]] static Node* eval_match(Node* n) {
  return new_number(match_holds(n) ? 1 : 0, FL_NUM_TEMP);
}

// Evaluates both operands of a comparison node and tells whether the relation holds.
[[gnu::noinline]] static bool compare_holds(Node* n) {
  Held left;
  Node* l = eval_operand(n->left());
  if (operand_is_pure(n->right())) {
    left.n = l;
  } else {
    left.keep(l);
  }
  Node* r = eval_operand(n->right());
  l = left.n;
  constexpr uint16_t numeric = FL_NUMBER | FL_NUM_CURRENT;
  int c = (l->flags & r->flags & numeric) == numeric ? compare_numbers(l->num_value(), r->num_value())
                                                     : compare_values(l, r);
  release_if_temp(r);
  return relation_holds(n->kind, c);
}

// Gives a number-looking input value its number, as comparisons and truth tests read it.
static inline void settle_number(Node* v) {
  if ((v->flags & (FL_MAYBE_NUMBER | FL_NUM_CURRENT)) == FL_MAYBE_NUMBER) force_numeric(v);
}

// OP_COMPARE_NUMBERS: both operands computed as numbers, left first.
static bool numbers_relation(Node* n) {
  double l = number_operand(n->left());
  double r = number_operand(n->right());
  return relation_holds(n->kind, compare_numbers(l, r));
}

// OP_COMPARE_WITH_NUMBER: a read operand against a number by construction. A numeric operand
// compares numerically with the number computed without a value; a string one as the general
// comparison does (the operand is read again, which changes nothing).
static bool relation_with_number(Node* n) {
  Node* l = read_operand(n->left());
  if (l == nullptr) return compare_holds(n);
  settle_number(l);
  if (!(l->flags & FL_NUMBER)) return compare_holds(n);
  double x = to_number(l);
  return relation_holds(n->kind, compare_numbers(x, number_operand(n->right())));
}

// Kinds that eval_number computes as numbers, with no value made for them.
static inline bool computed_as_number(NodeKind k) {
  static_assert(NK_MULTIPLY == 1 && NK_SUBTRACT == 5);
  return (k >= NK_MULTIPLY && k <= NK_SUBTRACT) || k == NK_POWER || k == NK_FUNC_CALL ||
         k == NK_COND_EXP;
}

double eval_number(Node* e) {
  while (e != nullptr) {
    switch (e->op) {
      case NK_MULTIPLY:
      case NK_DIVIDE:
      case NK_MODULO:
      case NK_ADD:
      case NK_SUBTRACT:
      case NK_POWER: {
        double l = number_operand(e->left());
        double r = number_operand(e->right());
        return operator_arith(e->kind, l, r);
      }
      case NK_COND_EXP:
        e = loop_condition(e->left()) ? e->right()->left() : e->right()->right();
        continue;
      case NK_FUNC_CALL:
        return call_number(e);
      case NK_VALUE:
        return to_number(e);
      case OP_VARIABLE:
        if (e->kind != NK_VAR) break;
        return to_number(e->left());
      case NK_FIELD:
        if (int32_t k = constant_field_number(e); k > 0) {
          return to_number(*lookup_field(k, nullptr));
        }
        break;
      case NK_NF:
        return to_number(nf_value(e));
      case NK_NEGATE:
        return -number_operand(e->left());
      case OP_COMPARE_OPERANDS:
      case OP_COMPARE_NUMBERS:
      case OP_COMPARE_WITH_NUMBER:
      case NK_EQUAL:
      case NK_NOT_EQUAL:
      case NK_LESS:
      case NK_GREATER:
      case NK_LESS_EQUAL:
      case NK_GREATER_EQUAL:
      case NK_AND:
      case NK_OR:
      case NK_NOT:
        return eval_condition(e);
      case NK_BUILTIN: {
        Node* v = e->entry()(e->left());
        double x = to_number(v);
        release_if_temp(v);
        return x;
      }
      default:
        break;
    }
    break;
  }
  Node* v = eval_operand(e);
  double x = to_number(v);
  release_if_temp(v);
  return x;
}

Node* eval_arith(Node* n) {
  double l = number_operand(n->left());
  Node* rn = n->right();
  Node* b = plain_operand(rn);
  if ((b != nullptr && (b->flags & FL_NUM_CURRENT)) || computed_as_number(rn->kind)) {
    double r = b != nullptr && (b->flags & FL_NUM_CURRENT) ? b->num_value() : number_operand(rn);
    return new_number(operator_arith(n->kind, l, r), FL_NUM_TEMP);
  }
  b = eval_operand(rn);
  double x = operator_arith(n->kind, l, to_number(b));
  // A temporary plain number on the right becomes the result.
  if (b->kind == NK_VALUE && (b->flags & (FL_TEMP | FL_STR_CURRENT)) == FL_TEMP) {
    b->num_value() = x;
    b->flags = FL_NUM_TEMP | FL_SCALAR;
    b->str_fmt() = -1;
    return b;
  }
  release_if_temp(b);
  return new_number(x, FL_NUM_TEMP);
}

// NK_GETLINE: left is the target or null for $0; right is NK_REDIRECT_INPUT,
// NK_REDIRECT_PIPE_IN or null for the main input. A temporary number: 1 record read, 0 end
// of input, -1 error.
[[gnu::noinline]] static Node* read_getline(Node* node) {
  Node* target = node->left();
  Node* redir = node->right();
  Redirection* rp = nullptr;
  if (redir != nullptr) {
    int err = 0;
    rp = open_redirection_of(redir, &err);
    if (rp == nullptr) {
      set_ERRNO(err);
      return new_number(-1, FL_NUM_TEMP);
    }
  }
  char* rec;
  size_t len;
  int r = getline_record(rp, &rec, &len);
  if (r <= 0) return new_number(r, FL_NUM_TEMP);
  if (target == nullptr) {
    install_record(rec, len, true);
  } else if (Node* cell = scalar_cell(target); cell != nullptr && own_text_fits(cell->left(), len)) {
    // The variable's own buffer takes the record.
    Node* v = cell->left();
    memcpy(v->stptr(), rec, len);
    set_rewritten_text(cell, v, len);
    v->flags |= FL_MAYBE_NUMBER;
  } else {
    Node* v = make_str_node(rec, len, 0);
    v->flags |= FL_MAYBE_NUMBER;
    AssignHook hook = nullptr;
    Node** slot = resolve_target(target, &hook);
    release_node(*slot);
    *slot = v;
    if (hook != nullptr) hook();
  }
  return new_number(1, FL_NUM_TEMP);
}

Node* tree_eval(Node* n, int in_condition) {
  if (n == nullptr) return empty_value;
  ZELK_DASSERT(n->kind == NK_VALUE || (n->traits & TR_PREPARED));
  switch (n->op) {
    case NK_VALUE:
      return n;
    case OP_VARIABLE:
      if (n->kind == NK_VAR) return n->left();
      fatal("attempt to use array `%s' in a scalar context", n->var_name ? n->var_name : "");
    case NK_PARAM: {
      if (Node* v = scalar_param_value(n)) return v;
      Node* p = param_node(n);
      if (p == nullptr) return empty_value;
      if (p->kind == NK_ARRAY) {
        fatal("attempt to use array `%s' in a scalar context", param_label(n->param_index()));
      }
      return p->left();
    }
    case NK_NF:
      return nf_value(n);
    case NK_NR:
    case NK_FNR:
      return counter_value(n);
    case OP_FIELD_OPERAND:
      return field_by_operand(n);
    case NK_FIELD:
    case NK_SUBSCRIPT:
    case NK_FS:
    case NK_RS:
    case NK_FIELDWIDTHS:
    case NK_IGNORECASE:
    case NK_OFS:
    case NK_ORS:
    case NK_OFMT:
    case NK_CONVFMT:
      return *resolve_target(n, nullptr);
    case NK_CONCAT:
      return eval_concat(n);
    case NK_MULTIPLY:
    case NK_DIVIDE:
    case NK_MODULO:
    case NK_ADD:
    case NK_SUBTRACT:
    case NK_POWER:
      return eval_arith(n);
    case NK_NEGATE: {
      Node* a = eval_operand(n->left());
      double x = to_number(a);
      release_if_temp(a);
      return new_number(-x, FL_NUM_TEMP);
    }
    case OP_COMPARE_OPERANDS: {
      int t = plain_relation(n);
      if (t < 0) t = compare_holds(n);
      return new_number(t, FL_NUM_TEMP);
    }
    case OP_COMPARE_NUMBERS:
      return new_number(numbers_relation(n), FL_NUM_TEMP);
    case OP_COMPARE_WITH_NUMBER:
      return new_number(relation_with_number(n), FL_NUM_TEMP);
    case NK_EQUAL:
    case NK_NOT_EQUAL:
    case NK_LESS:
    case NK_GREATER:
    case NK_LESS_EQUAL:
    case NK_GREATER_EQUAL:
      return new_number(compare_holds(n), FL_NUM_TEMP);
    case NK_AND:
      return new_number(eval_condition(n->left()) && eval_condition(n->right()) ? 1 : 0,
                        FL_NUM_TEMP);
    case NK_OR:
      return new_number(eval_condition(n->left()) || eval_condition(n->right()) ? 1 : 0,
                        FL_NUM_TEMP);
    case NK_NOT:
      return new_number(1 - eval_condition(n->left()), FL_NUM_TEMP);
    case NK_MATCH:
    case NK_NO_MATCH:
    case NK_REGEX:
      return eval_match(n);
    case NK_IN_ARRAY:
      return new_number(has_element(n->left(), n->right()), FL_NUM_TEMP);
    case NK_COND_EXP:
      return eval_operand(eval_condition(n->left()) ? n->right()->left() : n->right()->right());
    case NK_ASSIGN:
    case OP_NUMBER_TO_VARIABLE:
    case OP_CONCAT_TO_VARIABLE:
    case OP_APPEND_TO_VARIABLE:
      if (in_condition && flag_lint) warning("assignment used in conditional context");
      if (n->op == OP_NUMBER_TO_VARIABLE) return assign_number(n);
      if (n->op == OP_APPEND_TO_VARIABLE) return append_to_variable(n);
      return n->op == OP_CONCAT_TO_VARIABLE ? concat_to_variable(n) : eval_assign(n);
    case OP_INCREMENT_VARIABLE:
      return step_variable(n, 1);
    case OP_DECREMENT_VARIABLE:
      return step_variable(n, -1);
    case NK_PREINCREMENT:
    case NK_PREDECREMENT:
    case NK_POSTINCREMENT:
    case NK_POSTDECREMENT:
      return eval_increment(n);
    case OP_COMPOUND_OPERAND:
      return compound_operand(n);
    case OP_COMPOUND_FIELD:
      return compound_field(n);
    case OP_ASSIGN_ELEMENT:
      return assign_element(n);
    case OP_COMPOUND_VARIABLE:
      return compound_variable(n);
    case NK_ASSIGN_MULTIPLY:
    case NK_ASSIGN_ADD:
    case NK_ASSIGN_SUBTRACT:
    case NK_ASSIGN_DIVIDE:
    case NK_ASSIGN_MODULO:
    case NK_ASSIGN_POWER:
      return eval_compound(n);
    case NK_BUILTIN:
      return n->entry()(n->left());
    case NK_FUNC_CALL:
      return func_call(n, nullptr);
    case NK_GETLINE:
      return read_getline(n);
    case NK_FUNCTION:
      fatal("function `%s' called with space between name and (,\n%s",
            n->var_name ? n->var_name : "", "or used in other expression context");
    default:
      fatal("illegal type (%d) in tree_eval", static_cast<int>(n->kind));
  }
}

Node* evaluate_operand(Node* n) { return eval_operand(n); }

int eval_condition(Node* n) {
  if (n == nullptr) return 1;
  switch (n->op) {
    case NK_RANGE: {
      Node* pair = n->left();
      if (!n->in_range()) {
        if (!eval_condition(pair->left())) return 0;
        n->in_range() = 1;
      }
      if (eval_condition(pair->right())) n->in_range() = 0;
      return 1;
    }
    // Relations, matches and logic give their truth directly, without a temporary number.
    case OP_COMPARE_OPERANDS: {
      int t = plain_relation(n);
      return t >= 0 ? t : compare_holds(n);
    }
    case OP_COMPARE_NUMBERS:
      return numbers_relation(n);
    case OP_COMPARE_WITH_NUMBER:
      return relation_with_number(n);
    case NK_EQUAL:
    case NK_NOT_EQUAL:
    case NK_LESS:
    case NK_GREATER:
    case NK_LESS_EQUAL:
    case NK_GREATER_EQUAL:
      return compare_holds(n);
    case NK_AND:
      return eval_condition(n->left()) && eval_condition(n->right());
    case NK_OR:
      return eval_condition(n->left()) || eval_condition(n->right());
    case NK_NOT:
      return !eval_condition(n->left());
    case NK_REGEX:
    case NK_MATCH:
    case NK_NO_MATCH:
      return match_holds(n);
    default:
      break;
  }
  Node* v = n->kind == NK_VAR ? n->left() : n->kind == NK_VALUE ? n : tree_eval(n, 1);
  settle_number(v);
  int r;
  if (v->flags & FL_NUMBER) {
    r = to_number(v) != 0;
  } else {
    r = to_string(v)->str_len() != 0;
  }
  release_if_temp(v);
  return r;
}

int compare_values(Node* a, Node* b) {
  if (a == b) return 0;
  settle_number(a);
  settle_number(b);
  if ((a->flags & FL_NUMBER) && (b->flags & FL_NUMBER)) {
    return compare_numbers(to_number(a), to_number(b));
  }
  a = to_string(a);
  b = to_string(b);
  long la = a->str_len();
  long lb = b->str_len();
  if (la == 0 || lb == 0) return la - lb > 0 ? 1 : la - lb < 0 ? -1 : 0;
  long m = la < lb ? la : lb;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(a->stptr());
  const unsigned char* q = reinterpret_cast<const unsigned char*>(b->stptr());
  if (ignore_case) {
    for (long i = 0; i < m; i++) {
      int x = static_cast<signed char>(case_fold_table[p[i]]);
      int y = static_cast<signed char>(case_fold_table[q[i]]);
      if (x != y) return x - y;
    }
  } else {
    int c = memcmp(p, q, static_cast<size_t>(m));
    if (c != 0) return c;
  }
  return la < lb ? -1 : la > lb ? 1 : 0;
}

}  // namespace zelk
