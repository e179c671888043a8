// Shared set-up for the field store and splitter tests: the special variables the store
// reads, helpers that act as the evaluator does (read a field, assign a field or NF, assign
// FS, RS, FIELDWIDTHS), and records that stay alive until the next one is installed.
#ifndef ZELK_TESTS_UNIT_FIELDS_FIELDS_FIXTURE_H_
#define ZELK_TESTS_UNIT_FIELDS_FIELDS_FIXTURE_H_

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fields/field.h"
#include "io/io.h"
#include "regex/re.h"
#include "support/test_env.h"
#include "values/convert.h"
#include "values/node.h"
#include "values/run_state.h"

namespace zelk {

inline Node* make_special(NodeKind kind, const char* name, Node* value) {
  Node* v = take_node();
  v->kind = kind;
  v->flags = 0;
  v->var_name = name;
  v->left() = value;
  return v;
}

inline Node* str_value(const std::string& s) { return make_str_node(s.data(), s.size(), 0); }

// Stores `value` into a special variable as an assignment would (no hook run).
inline void put_value(Node* var, Node* value) {
  release_node(var->left());
  var->left() = value;
}

class FieldsTest : public testing::Test {
 protected:
  void SetUp() override {
    init_test_values();
    if (FS_node == nullptr) FS_node = make_special(NK_FS, "FS", str_value(" "));
    if (RS_node == nullptr) RS_node = make_special(NK_RS, "RS", str_value("\n"));
    if (OFS_node == nullptr) OFS_node = make_special(NK_OFS, "OFS", str_value(" "));
    if (NF_node == nullptr) NF_node = make_special(NK_NF, "NF", new_number(-1, FL_NUM_STORED));
    if (FIELDWIDTHS_node == nullptr) {
      FIELDWIDTHS_node = make_special(NK_FIELDWIDTHS, "FIELDWIDTHS", str_value(""));
    }
    flag_traditional = 0;
    flag_posix = 0;
    flag_lint = 0;
    ignore_case = 0;
    paragraph_mode = false;
    put_value(OFS_node, str_value(" "));
    put_value(RS_node, str_value("\n"));
    static bool store_made = false;
    if (!store_made) {
      store_made = true;
      regexp_syntax_setup();
      init_fields();
    }
    set_fs(" ");
    install("");
  }
  // The records of this test die with it; leave the store on a text that stays.
  void TearDown() override {
    static char no_text[1];
    install_record(no_text, 0, true);
  }

  void set_fs(const std::string& fs) {
    put_value(FS_node, str_value(fs));
    apply_FS();
  }
  void set_rs(const std::string& rs) {
    put_value(RS_node, str_value(rs));
    paragraph_mode = rs.empty();
    apply_FS_unless_widths();
  }
  void set_ignorecase(int on) {
    ignore_case = on;
    apply_FS_unless_widths();
  }
  void set_widths(const std::string& w) {
    put_value(FIELDWIDTHS_node, str_value(w));
    set_FIELDWIDTHS();
  }

  // Installs a fresh record as the reader does; the text lives in this fixture.
  void install(const std::string& text) {
    records_.emplace_back(text.begin(), text.end());
    records_.back().push_back('\0');
    install_record(records_.back().data(), text.size(), true);
  }

  static std::string text_of(Node* v) {
    v = to_string(v);
    return std::string(v->stptr(), v->str_len());
  }
  // Reads $n as the evaluator does.
  static std::string field(int32_t n) {
    if (n == 0 && zero_is_current) return text_of(fields_arr[0]);
    return text_of(*lookup_field(n, nullptr));
  }
  // Reads NF as the evaluator does.
  static long nf() {
    if (field_count == -1) (void)lookup_field(SPLIT_REST, nullptr);
    return field_count;
  }
  // Assigns $n as the evaluator does: resolve with a hook, release, store, run the hook.
  static void assign_field(int32_t n, Node* value) {
    AssignHook hook = nullptr;
    Node** slot = (n == 0 && zero_is_current) ? &fields_arr[0] : lookup_field(n, &hook);
    if (n == 0 && zero_is_current) hook = resplit_record;
    Node* old = *slot;
    *slot = dupnode(value);
    release_node(old);
    if (hook != nullptr) hook();
  }
  static void assign_field(int32_t n, const std::string& text) {
    Node* v = new_temp_string(text.data(), text.size());
    assign_field(n, v);
  }
  static void assign_nf(double n) {
    (void)nf();
    put_value(NF_node, new_number(n, FL_NUM_STORED));
    apply_NF();
  }
  static std::vector<std::string> all_fields() {
    std::vector<std::string> r;
    long n = nf();
    for (int32_t i = 1; i <= n; i++) r.push_back(field(i));
    return r;
  }

 private:
  std::vector<std::vector<char>> records_;
};

}  // namespace zelk

#endif  // ZELK_TESTS_UNIT_FIELDS_FIELDS_FIXTURE_H_
