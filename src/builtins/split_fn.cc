// split(): its string, array and separator expressions are evaluated here, in order; the
// field splitters cut the string into the array.
#include "builtins/builtins.h"
#include "common/msg.h"
#include "fields/field.h"
#include "interp/interp.h"
#include "values/convert.h"
#include "values/run_state.h"

namespace zelk {

// True when split()'s separator needs no evaluation and is a single blank: FS while records
// are split by blanks, or a constant " ".
static inline bool fixed_blank_separator(Node* sep_expr) {
  if (sep_expr == nullptr || (sep_expr->kind == NK_REGEX &&
                              (sep_expr->regex_flags() & RE_FLAG_SPLIT_FS))) {
    return fs_splits_by_blanks();
  }
  if (sep_expr->kind != NK_REGEX) return false;
  Node* t = sep_expr->pattern_source();
  return t->kind == NK_VALUE &&
         ((t->flags & FL_PERMANENT) || (sep_expr->regex_flags() & RE_FLAG_CONSTANT)) &&
         string_is_current(t) && t->str_len() == 1 && t->stptr()[0] == ' ';
}

// The string operand of split(); $0, the usual one, without the general operand path.
static inline Node* split_source(Node* s_expr) {
  return is_record_reference(s_expr) ? record_value() : eval_operand(s_expr);
}

[[gnu::noinline]] static Node* split_value(Node* copy, Node* a_expr, Node* sep_expr);

Node* do_split(Node* args) {
  Node* s_expr = args != nullptr ? args->left() : nullptr;
  Node* rest = args != nullptr ? args->right() : nullptr;
  Node* a_expr = rest != nullptr ? rest->left() : nullptr;
  Node* sep_expr = rest != nullptr && rest->right() != nullptr ? rest->right()->left() : nullptr;

  Node* copy = split_source(s_expr);
  // The common case: a permanent value (the record, a field, a constant), which nothing can
  // change while the split runs, split by blanks into an array.
  if ((copy->flags & FL_PERMANENT) && string_is_current(copy) && a_expr != nullptr &&
      a_expr->kind == NK_ARRAY && !(a_expr->flags & FL_SCALAR) &&
      fixed_blank_separator(sep_expr)) {
    return new_number(split_blanks_into(a_expr, copy), FL_NUM_TEMP);
  }
  return split_value(copy, a_expr, sep_expr);
}

// The rest of split() once the string is evaluated: `copy` is that result (borrowed or a
// temporary, consumed here).
static Node* split_value(Node* copy, Node* a_expr, Node* sep_expr) {
  // The pieces point into this copy while the split runs. The copy and the separator value
  // are released however the call ends (a `next` in a function called for the separator
  // unwinds through here).
  Held copy_held;
  Held sep_held;
  // A separator whose evaluation reads nothing but itself: FS, a constant, a variable.
  const bool fixed_sep =
      sep_expr == nullptr ||
      (sep_expr->kind == NK_REGEX &&
       ((sep_expr->regex_flags() & (RE_FLAG_SPLIT_FS | RE_FLAG_CONSTANT)) ||
        sep_expr->pattern_source()->kind == NK_VALUE ||
        sep_expr->pattern_source()->kind == NK_VAR ||
        is_special_variable(sep_expr->pattern_source()->kind)));
  // A permanent value (the record, a field, a constant) cannot change while nothing is
  // evaluated, and clearing or filling the array never reaches it: it is split in place.
  if (!(fixed_sep && (copy->flags & FL_PERMANENT) && string_is_current(copy)))
    copy = copy_held.own(to_string(dupnode(copy)));

  if (a_expr == nullptr ||
      (a_expr->kind != NK_VAR && a_expr->kind != NK_ARRAY && a_expr->kind != NK_PARAM)) {
    fatal("second argument of split is not an array");
  }
  Node* array = a_expr->kind == NK_ARRAY && !(a_expr->flags & FL_SCALAR) ? a_expr
                                                                         : resolve_array(a_expr);
  // With a separator that runs nothing, only the split touches the array until it returns,
  // so it may be refilled in place; otherwise it is emptied before the separator runs.
  if (!fixed_sep) delete_all_elements(array);
  Node* sep = nullptr;  // FS
  Regexp* pattern = nullptr;
  if (sep_expr != nullptr &&
      !(sep_expr->kind == NK_REGEX && (sep_expr->regex_flags() & RE_FLAG_SPLIT_FS))) {
    bool is_regex = sep_expr->kind == NK_REGEX;
    Node* source = is_regex ? sep_expr->pattern_source() : sep_expr;
    if (source->kind == NK_VALUE && (source->flags & FL_PERMANENT)) {
      sep = to_string(source);
    } else {
      sep = sep_held.own(to_string(dupnode(eval_operand(source))));
    }
    // A longer separator of a regexp operand is that regexp; the one of a string is compiled
    // by the splitter.
    if (is_regex && sep->str_len() > 1) {
      pattern = (sep_expr->regex_flags() & RE_FLAG_CONSTANT) ? constant_regexp(sep_expr)
                                                              : text_regexp(sep_expr, sep);
    }
  }
  return new_number(split_into(array, copy, sep, pattern, fixed_sep), FL_NUM_TEMP);
}

}  // namespace zelk
