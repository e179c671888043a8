// User-defined function calls. A frame is a run of FrameSlots taken from a chunked stack that
// never moves, so a callee may point at its caller's slots. Scalars are passed by value,
// arrays by reference (the slot names the caller's array node itself), and an untyped
// variable passed as an argument is remembered so that subscripting the parameter turns that
// very variable into the array: caller and callee never hold diverging copies of one table.
// CallScope restores the caller's state and releases the frame on return and when a transfer
// unwinds through the call alike. The parameters' cells live in the frame itself, after its
// slots, so a call takes no cell from the pool for them. A body that is one return statement
// is evaluated by the call itself, without statements or transfers; as an arithmetic operand
// (call_number) it is computed as a number and makes no result value at all, and a function
// that only computes numbers from numbers runs with its parameters held as doubles.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "common/msg.h"
#include "interp/interp.h"
#include "interp/interp_private.h"
#include "values/run_state.h"

namespace zelk {

FrameSlot* current_frame;
int32_t current_frame_size;
Node* return_value;

// Chunked stack of frame slots; frames are allocated and freed last in, first out. The
// running chunk's free slots run from stack_top to stack_end; `used` is kept up to date only
// for the chunks below it.
struct SlotChunk {
  SlotChunk* prev;
  SlotChunk* next;
  size_t cap;
  size_t used;
  FrameSlot* slots() { return reinterpret_cast<FrameSlot*>(this + 1); }
};
static_assert(sizeof(SlotChunk) % alignof(FrameSlot) == 0);
static SlotChunk* slot_chunk;
static FrameSlot* stack_top;
static FrameSlot* stack_end;

// alloc_frame when the running chunk has no room: the frame starts the next chunk.
[[gnu::noinline]] static FrameSlot* alloc_frame_in_next_chunk(size_t n) {
  SlotChunk* c = slot_chunk;
  if (c != nullptr) c->used = static_cast<size_t>(stack_top - c->slots());
  SlotChunk* next = c != nullptr ? c->next : nullptr;
  if (next == nullptr || next->cap < n) {
    size_t cap = n > 4096 ? n : 4096;
    if (next != nullptr) {
      // A spare chunk too small for this frame is replaced.
      next->prev->next = next->next;
      if (next->next != nullptr) next->next->prev = next->prev;
      free(next);
    }
    next = static_cast<SlotChunk*>(
        xmalloc(sizeof(SlotChunk) + cap * sizeof(FrameSlot), "func_call", "local_stack"));
    next->cap = cap;
    next->prev = c;
    next->next = c != nullptr ? c->next : nullptr;
    if (next->next != nullptr) next->next->prev = next;
    if (c != nullptr) c->next = next;
  }
  slot_chunk = next;
  stack_top = next->slots() + n;
  stack_end = next->slots() + next->cap;
  return next->slots();
}

static inline FrameSlot* alloc_frame(size_t n) {
  FrameSlot* f = stack_top;
  if (static_cast<size_t>(stack_end - f) < n) return alloc_frame_in_next_chunk(n);
  stack_top = f + n;
  return f;
}

// Frees the frame that starts at `f`, the newest one.
static inline void free_frame(FrameSlot* f) {
  SlotChunk* c = slot_chunk;
  if (f == c->slots() && c->prev != nullptr) {
    c = c->prev;
    slot_chunk = c;
    stack_top = c->slots() + c->used;
    stack_end = c->slots() + c->cap;
    return;
  }
  stack_top = f;
}

const char* param_label(int index) {
  // Labels are made once per index and kept.
  static char** labels;
  static int label_count;
  if (index < 0) index = 0;
  if (index >= label_count) {
    int count = label_count == 0 ? 16 : label_count;
    while (count <= index) count *= 2;
    labels = static_cast<char**>(xrealloc(labels, sizeof(char*) * count, "param_label", "labels"));
    for (int i = label_count; i < count; i++) labels[i] = nullptr;
    label_count = count;
  }
  if (labels[index] == nullptr) {
    char buf[32];
    int len = snprintf(buf, sizeof buf, "parameter #%d", index + 1);
    labels[index] = xstrndup(buf, static_cast<size_t>(len), "param_label", "label");
  }
  return labels[index];
}

// True when the untyped argument behind `s` has meanwhile become an array in a caller
// (through its global name, say): the parameter then names that array.
static bool source_became_array(FrameSlot* s) {
  FrameSlot* root = s;
  while (root->node->kind != NK_ARRAY && root->source_slot != nullptr) root = root->source_slot;
  return root->node->kind == NK_ARRAY ||
         (root->source_var != nullptr && root->source_var->kind == NK_ARRAY);
}

FrameSlot* param_slot(Node* param) {
  int32_t i = param->param_index();
  if (current_frame == nullptr || i < 0 || i >= current_frame_size) return nullptr;
  FrameSlot* s = &current_frame[i];
  Node* n = s->node;
  if (n->kind == NK_VAR && !(n->flags & FL_SCALAR) &&
      (s->source_var != nullptr || s->source_slot != nullptr) && source_became_array(s)) {
    param_to_array(s);
  }
  return s;
}

Node* scalar_cell(Node* target) {
  if (target->kind == NK_VAR) return target;
  if (target->kind != NK_PARAM || scalar_param_value(target) == nullptr) return nullptr;
  return current_frame[target->param_index()].node;
}

Node* param_value(Node* param) {
  if (Node* v = scalar_param_value(param)) return v;
  return tree_eval(param, 0);
}

Node* param_node(Node* param) {
  FrameSlot* s = param_slot(param);
  return s == nullptr ? nullptr : s->node;
}

// Makes `v` an empty array without a table.
static void become_array(Node* v) {
  if (v->kind == NK_VAR && v->left() != empty_value) fatal("attempt to use scalar as array");
  v->kind = NK_ARRAY;
  v->table() = nullptr;
  v->table_size() = 0;
  v->element_count() = 0;
  v->flags &= static_cast<uint16_t>(~FL_ARRAY_FULL);
}

Node* param_to_array(FrameSlot* slot) {
  // Find the variable at the root of the chain of untyped arguments.
  FrameSlot* root = slot;
  while (root->node->kind != NK_ARRAY && root->source_slot != nullptr) root = root->source_slot;
  Node* array;
  if (root->node->kind == NK_ARRAY) {
    array = root->node;
  } else if (root->source_var != nullptr) {
    array = root->source_var;
    if (array->kind != NK_ARRAY) {
      if (array->flags & FL_SCALAR) fatal("attempt to use scalar as array");
      become_array(array);
    }
  } else {
    // No caller variable: the parameter becomes a local array of the frame that owns it.
    become_array(root->node);
    array = root->node;
  }
  // Every untyped slot on the way now names that array.
  for (FrameSlot* s = slot; s != nullptr; s = s->source_slot) {
    if (s->node != array) {
      release_node(s->node->left());
      s->node = array;
      s->borrowed = true;
    }
    if (s == root) break;
  }
  return array;
}

// Saved caller state of a running call, kept in the slot stack just below the call's frame
// so that the native frame of each recursion level stays small. A call whose body is one
// return statement runs no statement of its own, so it leaves loop_depth and return_value
// alone and does not save them.
struct CallRecord {
  FrameSlot* saved_frame;
  Node* saved_return;
  const char* saved_file;
  int32_t saved_frame_size;
  int32_t saved_loop_depth;
  int32_t saved_line;
  int32_t size;
  int32_t bound;  // slots that have been filled
};
static constexpr size_t record_slots = (sizeof(CallRecord) + sizeof(FrameSlot) - 1) / sizeof(FrameSlot);
static_assert(alignof(CallRecord) <= alignof(FrameSlot));
static_assert(alignof(Node) <= alignof(FrameSlot));

// The frame's slots follow its record; its parameters' cells, one per slot, follow them.
static inline FrameSlot* frame_of(CallRecord* r) {
  return reinterpret_cast<FrameSlot*>(r) + record_slots;
}
static inline Node* cells_of(CallRecord* r) {
  return reinterpret_cast<Node*>(frame_of(r) + r->size);
}

// Record, slots and cells of a frame of n parameters, in slots.
static inline size_t frame_slots(int32_t n) {
  size_t k = static_cast<size_t>(n);
  return record_slots + k + (k * sizeof(Node) + sizeof(FrameSlot) - 1) / sizeof(FrameSlot);
}

// Restores the caller's frame and position, releases the parameters' values and frees the
// frame.
[[gnu::always_inline]] static inline void close_frame(CallRecord* r) {
  current_frame = r->saved_frame;
  current_frame_size = r->saved_frame_size;
  current_source_line = r->saved_line;
  current_source_file = r->saved_file;
  for (int32_t i = 0; i < r->bound; i++) {
    FrameSlot* s = &frame_of(r)[i];
    if (s->borrowed) continue;
    Node* cell = s->node;
    if (cell->kind == NK_ARRAY) {
      delete_all_elements(cell);
      continue;
    }
    Node* v = cell->left();
    if (owned_number(v)) {
      // A number of the parameter's own, the usual case, goes back to the pool here.
      nodes_in_use--;
      give_back_node(v);
    } else {
      release_node(v);
    }
  }
  free_frame(reinterpret_cast<FrameSlot*>(r));
}

// A running call whose body is one return statement; the destructor restores the caller's
// state and releases the frame, on return and on unwinding alike.
struct DirectScope {
  CallRecord* rec;

  DirectScope(int32_t n, size_t slots) {
    FrameSlot* mem = alloc_frame(slots);
    rec = reinterpret_cast<CallRecord*>(mem);
    rec->saved_frame = current_frame;
    rec->saved_file = current_source_file;
    rec->saved_frame_size = current_frame_size;
    rec->saved_line = current_source_line;
    rec->size = n;
    rec->bound = 0;
  }
  DirectScope(const DirectScope&) = delete;
  DirectScope& operator=(const DirectScope&) = delete;
  [[gnu::always_inline]] ~DirectScope() { close_frame(rec); }
};

// A running call of any other body: loop_depth and return_value are saved as well.
struct CallScope {
  CallRecord* rec;

  CallScope(int32_t n, size_t slots) {
    FrameSlot* mem = alloc_frame(slots);
    rec = new (mem) CallRecord{current_frame, return_value, current_source_file,
                               current_frame_size, loop_depth, current_source_line, n, 0};
  }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

  [[gnu::always_inline]] ~CallScope() {
    CallRecord* r = rec;
    // A call abandoned by a transfer discards its result.
    if (return_value != r->saved_return) release_node(return_value);
    return_value = r->saved_return;
    loop_depth = r->saved_loop_depth;
    close_frame(r);
  }
};

// The label of the parameter with the 0-based `index`, for messages.
[[gnu::always_inline]] static inline const char* param_name_of(int index) {
  // The first parameters' labels are constants.
  static constexpr const char* first_labels[] = {
      "parameter #1",  "parameter #2",  "parameter #3",  "parameter #4",
      "parameter #5",  "parameter #6",  "parameter #7",  "parameter #8",
      "parameter #9",  "parameter #10", "parameter #11", "parameter #12",
      "parameter #13", "parameter #14", "parameter #15", "parameter #16"};
  return index < 16 ? first_labels[index] : param_label(index);
}

static inline Node* new_param_cell(CallRecord* scope, int index) {
  Node* cell = &cells_of(scope)[index];
  cell->kind = NK_VAR;
  cell->flags = FL_OWNED;
  cell->left() = empty_value;
  cell->right() = nullptr;
  cell->var_name = param_name_of(index);
  return cell;
}

// Binds the arguments left to right while the caller's frame is still current, from the
// slot scope->bound on; `args` is the rest of the argument list.
[[gnu::noinline]] static void bind_arguments(CallRecord* scope, Node* f, Node* args) {
  int32_t n = scope->size;
  Node* a = args;
  for (; a != nullptr && scope->bound < n; a = a->right()) {
    Node* arg = a->left();
    FrameSlot* s = &frame_of(scope)[scope->bound];
    s->source_var = nullptr;
    s->source_slot = nullptr;
    s->borrowed = false;
    FrameSlot* caller_slot = nullptr;
    Node* target = arg;
    if (arg->kind == NK_PARAM) {
      caller_slot = param_slot(arg);
      target = caller_slot != nullptr ? caller_slot->node : nullptr;
    }
    if (target != nullptr && target->kind == NK_ARRAY) {
      s->node = target;
      s->borrowed = true;
      scope->bound++;
      continue;
    }
    Node* cell = new_param_cell(scope, scope->bound);
    s->node = cell;
    scope->bound++;
    double x;
    if (plain_arithmetic(arg, &x)) {
      // An argument such as n-1 becomes the parameter's number without a temporary.
      cell->left() = new_number(x, FL_NUM_STORED);
      cell->flags |= FL_SCALAR;
      continue;
    }
    Node* v = eval_operand(arg);
    // A field is copied: a later argument may change $0.
    cell->left() = (v->flags & FL_PERMANENT) && value_is_stable(v) ? v : dupnode(v);
    if (v->flags & FL_SCALAR) cell->flags |= FL_SCALAR;
    release_if_temp(v);
    if (!(cell->flags & FL_SCALAR) && target != nullptr && target->kind == NK_VAR &&
        !(target->flags & FL_SCALAR)) {
      if (caller_slot != nullptr) {
        s->source_slot = caller_slot;
      } else {
        s->source_var = target;
      }
    }
  }
  if (a != nullptr) {
    warning("function `%s' called with more arguments than declared", f->var_name);
  }
  for (; scope->bound < n; scope->bound++) {
    FrameSlot* s = &frame_of(scope)[scope->bound];
    s->node = new_param_cell(scope, scope->bound);
    s->source_var = nullptr;
    s->source_slot = nullptr;
    s->borrowed = false;
  }
}

[[gnu::noinline, gnu::cold]] [[noreturn]] static void not_defined(Node* name) {
  fatal("function `%.*s' not defined", static_cast<int>(name->str_len()), name->stptr());
}

[[gnu::noinline, gnu::cold]] [[noreturn]] static void throw_transfer(Flow fl) {
  throw Transfer{fl};
}

// Numeric functions. A function whose body is `return E`, or `if (C) return E1; return E2`
// (or with `else`), where the expressions are built only from its parameters, numeric
// constants, arithmetic, relations, logic, the conditional operator and calls of numeric
// functions with as many arguments as they declare, computes a number from numbers and
// touches nothing else. Given numbers for its parameters, a call of it in a
// numeric context is worked out with the parameters held as doubles: no frame record, no
// cell, no position change. Every value met on the way is a number, so relations compare
// numbers as they do on values; the only messages possible, the division fatals and the
// stack overflow, take the position of the statement that raises them, as the frame would
// have set it.
static constexpr int32_t numeric_max_params = 8;
// Slots of the slot stack that hold the parameters of a numeric call.
static constexpr size_t numeric_slots =
    (numeric_max_params * sizeof(double) + sizeof(FrameSlot) - 1) / sizeof(FrameSlot);
static_assert(alignof(double) <= alignof(FrameSlot));

static int32_t declared_params(Node* f) {
  int32_t n = f->left()->param_index();
  return n < 0 ? 0 : n;
}

static bool numeric_function(CallTarget* t);

// Whether `e` is a numeric expression over `nparams` parameters.
static bool numeric_expression(Node* e, int32_t nparams) {
  if (e == nullptr) return false;
  switch (e->kind) {
    case NK_VALUE:
      return (e->flags & (FL_NUMBER | FL_NUM_CURRENT)) == (FL_NUMBER | FL_NUM_CURRENT);
    case NK_PARAM:
      return e->param_index() >= 0 && e->param_index() < nparams;
    case NK_MULTIPLY:
    case NK_DIVIDE:
    case NK_MODULO:
    case NK_ADD:
    case NK_SUBTRACT:
    case NK_POWER:
    case NK_EQUAL:
    case NK_NOT_EQUAL:
    case NK_LESS:
    case NK_GREATER:
    case NK_LESS_EQUAL:
    case NK_GREATER_EQUAL:
    case NK_AND:
    case NK_OR:
      return numeric_expression(e->left(), nparams) && numeric_expression(e->right(), nparams);
    case NK_NEGATE:
    case NK_NOT:
      return numeric_expression(e->left(), nparams);
    case NK_COND_EXP:
      return numeric_expression(e->left(), nparams) &&
             numeric_expression(e->right()->left(), nparams) &&
             numeric_expression(e->right()->right(), nparams);
    case NK_FUNC_CALL: {
      CallTarget* g = e->call_target();
      if (g == nullptr) return false;
      int32_t count = 0;
      for (Node* a = e->left(); a != nullptr; a = a->right()) {
        if (!numeric_expression(a->left(), nparams)) return false;
        count++;
      }
      return count == g->size && numeric_function(g);
    }
    default:
      return false;
  }
}

// Whether the function of `t` is numeric. A function calling itself is assumed numeric while
// its body is analysed; one met again through another function is not.
static bool numeric_function(CallTarget* t) {
  static CallTarget* analysed;  // the function whose body is being analysed
  if (t->numeric_state == NUMERIC_ANALYSING) return t == analysed;
  if (t->numeric_state != NUMERIC_UNKNOWN) return t->numeric_state == NUMERIC_YES;
  if (t->last_return == nullptr || t->size > numeric_max_params) {
    t->numeric_state = NUMERIC_NO;
    return false;
  }
  t->numeric_state = NUMERIC_ANALYSING;
  CallTarget* outer = analysed;
  analysed = t;
  bool numeric = numeric_expression(t->last_return->left(), t->size);
  if (numeric && t->guard != nullptr) {
    numeric = numeric_expression(t->guard->left(), t->size) &&
              numeric_expression(t->guard->right()->left()->left(), t->size);
  }
  analysed = outer;
  t->numeric_state = numeric ? NUMERIC_YES : NUMERIC_NO;
  return numeric;
}

// The NK_IF of a statement `if (C) return A` without an else, or null.
static Node* early_return(Node* s) {
  if (s == nullptr || s->kind != NK_IF) return nullptr;
  Node* then = s->right()->left();
  return then != nullptr && then->kind == NK_RETURN && then->left() != nullptr ? s : nullptr;
}

// A return statement with a value, or null.
static Node* value_return(Node* s) {
  return s != nullptr && s->kind == NK_RETURN && s->left() != nullptr ? s : nullptr;
}

CallTarget* make_call_target(Node* fn) {
  auto* t = static_cast<CallTarget*>(xmalloc(sizeof(CallTarget), "prepare", "call_target"));
  int32_t n = declared_params(fn);
  Node* body = fn->right();
  t->fn = fn;
  t->direct = body != nullptr && body->kind == NK_RETURN ? body : nullptr;
  t->guard = nullptr;
  t->last_return = value_return(t->direct);
  if (Node* g = early_return(body)) {
    // if (C) return A; else return B
    t->last_return = value_return(g->right()->right());
    if (t->last_return != nullptr) t->guard = g;
  } else if (body != nullptr && body->kind == NK_STATEMENT_LIST && body->right() != nullptr &&
             body->right()->right() == nullptr) {
    // if (C) return A; return B
    Node* first = early_return(body->left());
    Node* last = value_return(body->right()->left());
    if (first != nullptr && first->right()->right() == nullptr && last != nullptr) {
      t->guard = first;
      t->last_return = last;
    }
  }
  t->size = n;
  t->numeric_state = NUMERIC_UNKNOWN;
  t->slots = frame_slots(n);
  return t;
}

void decide_numeric(CallTarget* t) { (void)numeric_function(t); }

// The prepared target of a call; fatal when the name is not a function.
[[gnu::always_inline]] static inline CallTarget* target_of(Node* call) {
  CallTarget* t = call->call_target();
  if (t == nullptr) [[unlikely]]
    not_defined(call->right());
  return t;
}

// Sets the position of the running numeric body before a message.
[[gnu::noinline, gnu::cold]] static void numeric_position(Node* body) {
  current_source_line = body->source_line();
  current_source_file = body->source_file();
}

static double numeric_eval(Node* e, const double* p, Node* body);
static double numeric_call(Node* call, const double* p, Node* body);

// numeric_eval with parameters, constants and calls taken without the general dispatch.
[[gnu::always_inline]] static inline double numeric_operand(Node* e, const double* p, Node* body) {
  if (e->kind == NK_PARAM) return p[e->param_index()];
  if (e->kind == NK_VALUE) return e->num_value();
  if (e->kind == NK_FUNC_CALL) return numeric_call(e, p, body);
  return numeric_eval(e, p, body);
}

// The truth of a numeric condition.
[[gnu::always_inline]] static inline bool numeric_truth(Node* c, const double* p, Node* body) {
  if (c->kind >= NK_EQUAL && c->kind <= NK_GREATER_EQUAL) {
    double l = numeric_operand(c->left(), p, body);
    double r = numeric_operand(c->right(), p, body);
    return relation_holds(c->kind, compare_numbers(l, r));
  }
  return numeric_operand(c, p, body) != 0;
}

// The value of the numeric expression `e` with parameters `p` in the body `body`.
static double numeric_eval(Node* e, const double* p, Node* body) {
  for (;;) {
    switch (e->kind) {
      case NK_VALUE:
        return e->num_value();
      case NK_PARAM:
        return p[e->param_index()];
      case NK_FUNC_CALL:
        return numeric_call(e, p, body);
      case NK_ADD: {
        double l = numeric_operand(e->left(), p, body);
        return operator_sum(l, numeric_operand(e->right(), p, body));
      }
      case NK_SUBTRACT: {
        double l = numeric_operand(e->left(), p, body);
        return l - numeric_operand(e->right(), p, body);
      }
      case NK_MULTIPLY: {
        double l = numeric_operand(e->left(), p, body);
        return operator_product(l, numeric_operand(e->right(), p, body));
      }
      case NK_DIVIDE:
      case NK_MODULO:
      case NK_POWER: {
        double l = numeric_operand(e->left(), p, body);
        double r = numeric_operand(e->right(), p, body);
        if (r == 0 && e->kind != NK_POWER) numeric_position(body);
        return arith_general(e->kind, l, r);
      }
      case NK_EQUAL:
      case NK_NOT_EQUAL:
      case NK_LESS:
      case NK_GREATER:
      case NK_LESS_EQUAL:
      case NK_GREATER_EQUAL:
        return numeric_truth(e, p, body);
      case NK_AND:
        return numeric_truth(e->left(), p, body) && numeric_truth(e->right(), p, body);
      case NK_OR:
        return numeric_truth(e->left(), p, body) || numeric_truth(e->right(), p, body);
      case NK_NOT:
        return !numeric_truth(e->left(), p, body);
      case NK_NEGATE:
        return -numeric_operand(e->left(), p, body);
      case NK_COND_EXP:
        e = numeric_truth(e->left(), p, body) ? e->right()->left() : e->right()->right();
        continue;
      default:
        ZELK_CANT_HAPPEN();
    }
  }
}

// An argument of a numeric call; + - * of parameters and constants, as in n-1, inline.
[[gnu::always_inline]] static inline double numeric_argument(Node* e, const double* p, Node* body) {
  if (is_plain_operator(e->kind)) {
    Node* l = e->left();
    Node* r = e->right();
    if ((l->kind == NK_PARAM || l->kind == NK_VALUE) &&
        (r->kind == NK_PARAM || r->kind == NK_VALUE)) {
      double x = l->kind == NK_PARAM ? p[l->param_index()] : l->num_value();
      double y = r->kind == NK_PARAM ? p[r->param_index()] : r->num_value();
      return operator_arith(e->kind, x, y);
    }
  }
  return numeric_operand(e, p, body);
}

// The value of the numeric body of `t` with the parameters `p`; a message takes the position
// of the statement being evaluated.
[[gnu::always_inline]] static inline double numeric_body(CallTarget* t, const double* p) {
  Node* r = t->last_return;
  if (Node* g = t->guard; g != nullptr && numeric_truth(g->left(), p, g)) r = g->right()->left();
  return numeric_eval(r->left(), p, r);
}

// A call of a numeric function made inside the numeric body `body`.
[[gnu::noinline]] static double numeric_call(Node* call, const double* p, Node* body) {
  if (static_cast<const char*>(__builtin_frame_address(0)) < stack_limit) {
    numeric_position(body);
    stack_exhausted();
  }
  CallTarget* t = target_of(call);
  ZELK_DASSERT(t->numeric_state == NUMERIC_YES);
  // The parameters live in the slot stack, so that a level of recursion costs the native
  // stack no more than a call through a frame does.
  FrameSlot* mem = alloc_frame(numeric_slots);
  double* args = reinterpret_cast<double*>(mem);
  double* x = args;
  for (Node* a = call->left(); a != nullptr; a = a->right())
    *x++ = numeric_argument(a->left(), p, body);
  double r = numeric_body(t, args);
  free_frame(mem);
  return r;
}

// A call whose body is one return statement, as in function f(n) { return ... }: no
// statement runs, so no transfer can land here, and the frame needs less saved around it.
// Binds the arguments in the frame of `scope` for the one-return body of `t` and takes the
// body's position.
[[gnu::always_inline]] static inline void enter_direct(CallTarget* t, Node* args,
                                                       DirectScope& scope) {
  bind_arguments(scope.rec, t->fn, args);
  current_frame = frame_of(scope.rec);
  current_frame_size = t->size;
  current_source_line = t->direct->source_line();
  current_source_file = t->direct->source_file();
}

static Node* run_direct(CallTarget* t, Node* args) {
  DirectScope scope(t->size, t->slots);
  enter_direct(t, args, scope);
  return return_result(t->direct->left());
}

// Binds the arguments in the frame of `scope` and runs the body of `t`; returns the flow it
// ended with and in *result its return value, empty_value after a next, nextfile or exit.
[[gnu::always_inline]] static inline Flow run_body(CallTarget* t, Node* args, CallScope& scope,
                                                   Node** result) {
  bind_arguments(scope.rec, t->fn, args);
  loop_depth = 0;
  current_frame = frame_of(scope.rec);
  current_frame_size = t->size;
  return_value = empty_value;
  Flow fl = exec_statement(t->fn->right());
  Node* r = return_value;
  return_value = scope.rec->saved_return;
  if (fl == FLOW_NEXT || fl == FLOW_NEXTFILE || fl == FLOW_EXIT) {
    release_node(r);
    r = empty_value;
  }
  *result = r;
  return fl;
}

// The call itself; the result is marked temporary only once the frame is gone, since the
// frame's release may give up a claim the result shares.
static Node* run_call(CallTarget* t, Node* args, Flow* flow) {
  if (t->direct != nullptr) {
    if (flow != nullptr) *flow = FLOW_NORMAL;
    return run_direct(t, args);
  }
  CallScope scope(t->size, t->slots);
  Node* r;
  Flow fl = run_body(t, args, scope, &r);
  if (fl == FLOW_NEXT || fl == FLOW_NEXTFILE || fl == FLOW_EXIT) {
    if (flow == nullptr) throw_transfer(fl);
    *flow = fl;
    return empty_value;
  }
  if (flow != nullptr) *flow = FLOW_NORMAL;
  return r;
}

Node* func_call(Node* call, Flow* flow) {
  check_stack_depth();
  Node* r = run_call(target_of(call), call->left(), flow);
  if (!(r->flags & FL_PERMANENT)) r->flags |= FL_TEMP;
  return r;
}

// The parameters of a call of the numeric function of `t` as numbers, when every argument
// is a constant, variable or parameter that is a number, or +, - or * of current numbers.
[[gnu::always_inline]] static inline bool numeric_arguments(CallTarget* t, Node* args, double* x) {
  constexpr uint16_t number = FL_NUMBER | FL_NUM_CURRENT;
  int32_t i = 0;
  for (Node* a = args; a != nullptr; a = a->right(), i++) {
    if (i == t->size) return false;
    if (plain_arithmetic(a->left(), &x[i])) continue;
    Node* v = plain_operand(a->left());
    if (v == nullptr || (v->flags & number) != number) return false;
    x[i] = v->num_value();
  }
  return i == t->size;
}

// call_number of a numeric function: true with the number in *r when every argument is a
// plain number, false (nothing evaluated) when the call must be made in a frame.
[[gnu::noinline]] static bool call_number_numeric(CallTarget* t, Node* args, double* r) {
  double x[numeric_max_params];
  if (!numeric_arguments(t, args, x)) return false;
  *r = numeric_body(t, x);
  return true;
}

double call_number(Node* call) {
  check_stack_depth();
  CallTarget* t = target_of(call);
  Node* args = call->left();
  double r;
  if (t->numeric_state == NUMERIC_YES && call_number_numeric(t, args, &r)) return r;
  Node* v = run_call(t, args, nullptr);
  r = to_number(v);
  release_node(v);
  return r;
}

}  // namespace zelk
