// The prepare step: runs once between the parse and BEGIN and decides, for every node of the
// program, what the evaluator would otherwise find out again at each evaluation: for a call
// the target of the function it names, whether the node is pure, a constant field number,
// and the operation the evaluator runs for it. The walk uses an explicit stack, since
// operator chains and statement lists can be long: nodes are listed parent before child, then
// decided in the reverse order, children first.
#include <cstdlib>
#include <cstring>

#include "interp/interp.h"
#include "interp/interp_private.h"

namespace zelk {

namespace {
// Nodes met by the walk, in the order they were met.
struct NodeList {
  Node** items = nullptr;
  size_t count = 0;
  size_t cap = 0;
  NodeList() = default;
  NodeList(const NodeList&) = delete;
  NodeList& operator=(const NodeList&) = delete;
  ~NodeList() { free(items); }
  void push(Node* n) {
    if (count == cap) {
      cap = cap == 0 ? 256 : 2 * cap;
      items = static_cast<Node**>(xrealloc(items, cap * sizeof(Node*), "prepare", "nodes"));
    }
    items[count++] = n;
  }
};
}  // namespace

// Marks `n` met and lists it, unless it is null or was met before (a shared node).
static void meet(Node* n, NodeList* order, NodeList* pending) {
  if (n == nullptr || (n->traits & TR_PREPARED)) return;
  n->traits = static_cast<uint8_t>((n->traits & (TR_PURE_CALL | TR_NUMBER_CALL)) | TR_PREPARED);
  order->push(n);
  pending->push(n);
}

// meet for a node that stands where a statement does.
static void meet_statement(Node* n, NodeList* order, NodeList* pending) {
  meet(n, order, pending);
  if (n != nullptr) n->traits |= TR_STATEMENT;
}

// The tree nodes below `n`.
static void meet_children(Node* n, NodeList* order, NodeList* pending) {
  switch (n->kind) {
    case NK_LOOP_HEADER:
      meet_statement(n->loop()->init, order, pending);
      meet(n->loop()->cond, order, pending);
      meet_statement(n->loop()->incr, order, pending);
      return;
    case NK_REGEX:
      meet(n->pattern_source(), order, pending);
      return;
    case NK_STATEMENT_LIST:
      meet_statement(n->left(), order, pending);
      meet(n->right(), order, pending);
      return;
    case NK_RULE:
      meet(n->left(), order, pending);
      meet_statement(n->right(), order, pending);
      return;
    case NK_IF:
      meet(n->left(), order, pending);
      meet_statement(n->right(), order, pending);  // the branches
      return;
    case NK_IF_BRANCHES:
      if (n->traits & TR_STATEMENT) {
        meet_statement(n->left(), order, pending);
        meet_statement(n->right(), order, pending);
        return;
      }
      break;
    case NK_WHILE:
    case NK_DO:
      meet(n->left(), order, pending);
      meet_statement(n->right(), order, pending);
      return;
    case NK_FOR:
    case NK_FOR_IN:
      meet_statement(n->left(), order, pending);
      meet(n->right(), order, pending);
      return;
    default:
      break;
  }
  if (kind_has(n->kind, KP_LEFT)) meet(n->left(), order, pending);
  if (kind_has(n->kind, KP_RIGHT)) meet(n->right(), order, pending);
}

// The field number of $k for a whole constant k from 0 to below 1e9, or -1.
static int32_t constant_field(Node* n) {
  Node* x = n->left();
  constexpr uint16_t number = FL_NUMBER | FL_NUM_CURRENT;
  if (x->kind != NK_VALUE || (x->flags & number) != number) return -1;
  return whole_field_number(x->num_value());
}

// A constant, variable or parameter: an operand read without evaluation.
static bool is_plain_operand(const Node* n) {
  return n->kind == NK_VALUE || n->kind == NK_VAR || n->kind == NK_PARAM;
}

// The numeric constant 1.
static bool is_number_one(Node* n) {
  constexpr uint16_t number = FL_NUMBER | FL_NUM_CURRENT;
  return n->kind == NK_VALUE && (n->flags & number) == number && n->num_value() == 1;
}

// A numeric constant, or an expression whose value is a number by construction.
static bool is_number(const Node* n) {
  constexpr uint16_t number = FL_NUMBER | FL_NUM_CURRENT;
  if (n->kind == NK_VALUE) return (n->flags & number) == number;
  if (n->kind == NK_BUILTIN) return (n->traits & TR_NUMBER_CALL) != 0;
  return kind_has(n->kind, KP_NUMBER);
}

// A plain operand, or NR, FNR or NF.
static bool is_read_operand(const Node* n) {
  return is_plain_operand(n) || n->kind == NK_NR || n->kind == NK_FNR || n->kind == NK_NF;
}

// Whether the concatenation `chain` starts with the variable or parameter `target` itself.
static bool appends_to(Node* target, Node* chain) {
  Node* first = chain;
  while (first->kind == NK_CONCAT) first = first->left();
  if (target->kind == NK_VAR) return first == target;
  return target->kind == NK_PARAM && first->kind == NK_PARAM &&
         first->param_index() == target->param_index();
}

// The operation for `n`; its children have theirs.
static uint8_t choose_operation(Node* n) {
  const uint8_t general = static_cast<uint8_t>(n->kind);
  Node* target = kind_has(n->kind, KP_LEFT) ? n->left() : nullptr;
  const bool of_variable =
      target != nullptr && (target->kind == NK_VAR || target->kind == NK_PARAM);
  const bool unused = (n->traits & TR_STATEMENT) != 0;
  switch (n->kind) {
    case NK_EQUAL:
    case NK_NOT_EQUAL:
    case NK_LESS:
    case NK_GREATER:
    case NK_LESS_EQUAL:
    case NK_GREATER_EQUAL:
      if (is_read_operand(n->left()) && is_read_operand(n->right())) return OP_COMPARE_OPERANDS;
      if (is_number(n->left()) && is_number(n->right())) return OP_COMPARE_NUMBERS;
      if (is_read_operand(n->left()) && is_number(n->right())) return OP_COMPARE_WITH_NUMBER;
      return general;
    case NK_POSTINCREMENT:
      if (!unused) return general;
      [[fallthrough]];
    case NK_PREINCREMENT:
      return of_variable ? uint8_t{OP_INCREMENT_VARIABLE} : general;
    case NK_POSTDECREMENT:
      if (!unused) return general;
      [[fallthrough]];
    case NK_PREDECREMENT:
      return of_variable ? uint8_t{OP_DECREMENT_VARIABLE} : general;
    case NK_FIELD:
      if (n->left()->kind == NK_VAR || n->left()->kind == NK_PARAM) return OP_FIELD_OPERAND;
      return general;
    case NK_WHILE:
    case NK_DO:
    case NK_FOR: {
      Node* body = n->kind == NK_FOR ? n->left() : n->right();
      if (body == nullptr || body->kind != NK_STATEMENT_LIST) return general;
      return n->kind == NK_WHILE ? uint8_t{OP_WHILE_LIST_BODY}
             : n->kind == NK_DO  ? uint8_t{OP_DO_LIST_BODY}
                                 : uint8_t{OP_FOR_LIST_BODY};
    }
    case NK_PRINT:
      for (Node* c = n->left(); c != nullptr; c = c->right()) {
        if (c->left()->kind == NK_CONCAT) return OP_PRINT_PARTS;
      }
      return general;
    case NK_ASSIGN_ADD:
    case NK_ASSIGN_SUBTRACT:
      // v += 1 and v -= 1 store what ++v and --v store.
      if (of_variable && is_number_one(n->right()))
        return n->kind == NK_ASSIGN_ADD ? OP_INCREMENT_VARIABLE : OP_DECREMENT_VARIABLE;
      [[fallthrough]];
    case NK_ASSIGN_MULTIPLY:
      if (of_variable && is_plain_operand(n->right())) return OP_COMPOUND_OPERAND;
      if (of_variable && (n->right()->kind == NK_NF || constant_field_number(n->right()) > 0))
        return OP_COMPOUND_FIELD;
      [[fallthrough]];
    case NK_ASSIGN_DIVIDE:
    case NK_ASSIGN_MODULO:
    case NK_ASSIGN_POWER:
      return of_variable ? uint8_t{OP_COMPOUND_VARIABLE} : general;
    case NK_ASSIGN:
      if (of_variable && kind_has(n->right()->kind, KP_NUMBER))
        return OP_NUMBER_TO_VARIABLE;
      if (n->right()->kind == NK_CONCAT && appends_to(target, n->right()))
        return OP_APPEND_TO_VARIABLE;
      if (target->kind == NK_VAR && n->right()->kind == NK_CONCAT &&
          is_plain_operand(n->right()->left()) &&
          is_plain_operand(n->right()->right()))
        return OP_CONCAT_TO_VARIABLE;
      if (target->kind == NK_SUBSCRIPT) return OP_ASSIGN_ELEMENT;
      return general;
    default:
      return general;
  }
}

static bool is_pure(const Node* n) { return n == nullptr || (n->traits & TR_PURE); }

// Whether evaluating `n` leaves every stored value as it was; its children are decided.
static bool decide_pure(Node* n) {
  if (kind_has(n->kind, KP_PURE)) return true;
  switch (n->kind) {
    case NK_REGEX:
      return (n->regex_flags() & RE_FLAG_CONSTANT) || is_pure(n->pattern_source());
    case NK_FIELD: {
      // Reading $0 may rebuild the record and re-split every field.
      Node* x = n->left();
      return x->kind == NK_VALUE && (x->flags & FL_NUMBER) && x->num_value() >= 1;
    }
    case NK_SUBSCRIPT:
    case NK_IN_ARRAY:
      // Subscripting an untyped parameter turns it into an array, giving up its value.
      return n->left()->kind != NK_PARAM && is_pure(n->right());
    case NK_BUILTIN:
      return (n->traits & TR_PURE_CALL) && is_pure(n->left());
    default:
      return kind_has(n->kind, KP_PURE_OPERANDS) && is_pure(n->left()) && is_pure(n->right());
  }
}

namespace {
// The program's functions sorted by name, for resolving calls.
struct FunctionIndex {
  Node** fns = nullptr;
  size_t count = 0;
  FunctionIndex(Node* const* functions, size_t n) : count(n) {
    fns = static_cast<Node**>(xmalloc((n + 1) * sizeof(Node*), "prepare", "functions"));
    for (size_t i = 0; i < n; i++) fns[i] = functions[i];
    qsort(fns, n, sizeof(Node*), [](const void* a, const void* b) {
      return strcmp((*static_cast<Node* const*>(a))->var_name,
                    (*static_cast<Node* const*>(b))->var_name);
    });
  }
  FunctionIndex(const FunctionIndex&) = delete;
  FunctionIndex& operator=(const FunctionIndex&) = delete;
  ~FunctionIndex() { free(fns); }

  // The function named by the string value `name`, or null.
  Node* find(Node* name) const {
    size_t lo = 0;
    size_t hi = count;
    while (lo < hi) {
      size_t mid = lo + (hi - lo) / 2;
      const char* f = fns[mid]->var_name;
      size_t flen = strlen(f);
      size_t m = flen < name->str_len() ? flen : name->str_len();
      int c = memcmp(name->stptr(), f, m);
      if (c == 0) c = name->str_len() < flen ? -1 : name->str_len() > flen ? 1 : 0;
      if (c == 0) return fns[mid];
      if (c < 0) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    return nullptr;
  }
};
}  // namespace

// With `choose` off every node keeps the general operation of its kind, nothing counts as
// pure and no field number as constant: the plain tree evaluation, kept as the reference the
// choices are checked against.
static void prepare_from(Node* const* roots, size_t root_count, const FunctionIndex& index,
                         bool choose) {
  NodeList order;
  NodeList pending;
  for (size_t i = 0; i < root_count; i++) meet(roots[i], &order, &pending);
  while (pending.count > 0) meet_children(pending.items[--pending.count], &order, &pending);
  // Every node was listed before the nodes below it.
  for (size_t i = order.count; i-- > 0;) {
    Node* n = order.items[i];
    if (n->kind == NK_FUNC_CALL) {
      Node* f = index.find(n->right());
      n->call_target() = f != nullptr ? f->call_target() : nullptr;
    }
    if (n->kind == NK_VAR || n->kind == NK_ARRAY) {
      n->op = OP_VARIABLE;
      continue;
    }
    if (!choose) {
      n->op = static_cast<uint8_t>(n->kind);
      continue;
    }
    if (n->kind == NK_FIELD) {
      int32_t k = constant_field(n);
      if (k >= 0) {
        n->field_number() = k;
        n->traits |= TR_CONSTANT_FIELD;
      }
    }
    n->op = choose_operation(n);
    if (decide_pure(n)) n->traits |= TR_PURE;
  }
}

void prepare_program(Node* const* roots, size_t root_count, Node* const* functions,
                     size_t function_count, bool choose) {
  for (size_t i = 0; i < function_count; i++) {
    if (functions[i]->call_target() == nullptr)
      functions[i]->call_target() = make_call_target(functions[i]);
  }
  FunctionIndex index(functions, function_count);
  prepare_from(roots, root_count, index, choose);
  for (size_t i = 0; i < function_count; i++) {
    Node* body = functions[i]->right();
    prepare_from(&body, 1, index, choose);
  }
  for (size_t i = 0; i < function_count; i++) decide_numeric(functions[i]->call_target());
}

}  // namespace zelk
