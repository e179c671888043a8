// The record and field store: lazy splitting, assignments to fields and NF, rebuilding $0,
// re-splitting, and the numeric-string marking of records and fields.
#include "fields/field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interp/interp.h"
#include "unit/fields/fields_fixture.h"

namespace zelk {
namespace {

using Fields = std::vector<std::string>;

using field_test = FieldsTest;

TEST_F(field_test, record_is_not_copied_and_fields_point_into_it) {
  install("alpha beta");
  char* text = fields_arr[0]->stptr();
  EXPECT_EQ(field(2), "beta");
  // "alpha " is six bytes long, so the second field must begin at offset 6 of the record's own
  // text.
  EXPECT_EQ((*lookup_field(2, nullptr))->stptr(), text + 6);
  EXPECT_EQ(field(0), "alpha beta");
}

TEST_F(field_test, splitting_stops_at_the_requested_field) {
  install("a b c d");
  EXPECT_EQ(field(2), "b");
  // fields_split counts the fields cut so far, and field_count stays -1 until the whole record has
  // been read. Asking for NF then finishes the job and finds 4.
  EXPECT_EQ(fields_split, 2);
  EXPECT_EQ(field_count, -1);
  EXPECT_EQ(nf(), 4);
  EXPECT_EQ(field(4), "d");
}

TEST_F(field_test, reading_beyond_the_end_changes_nothing) {
  install("a b c");
  EXPECT_EQ(field(7), "");
  // A field beyond the end yields the shared empty value itself, so no node is made, NF stays 3
  // and $0 needs no rebuild.
  EXPECT_EQ(*lookup_field(7, nullptr), empty_value);
  EXPECT_EQ(nf(), 3);
  EXPECT_EQ(field(0), "a b c");
  EXPECT_TRUE(zero_is_current);
}

TEST_F(field_test, assigning_beyond_the_end_raises_nf) {
  install("a b c");
  // Fields 4 to 6 come into being empty, so c and v are joined by four separators.
  assign_field(7, "v");
  EXPECT_EQ(nf(), 7);
  EXPECT_EQ(field(0), "a b c    v");
  EXPECT_EQ(field(5), "");
}

TEST_F(field_test, rebuild_uses_ofs_and_keeps_the_fields) {
  install("a b c");
  // put_value runs no hook; the new OFS counts once $0 is rebuilt, which the assignment to field 3
  // makes necessary.
  put_value(OFS_node, str_value(":"));
  assign_field(3, "X");
  EXPECT_EQ(field(0), "a:b:X");
  // Reading $0 changes no field, although the blank FS would cut the new text differently.
  EXPECT_EQ(all_fields(), (Fields{"a", "b", "X"}));
  // The split fields now lie in the new text, the one the store holds.
  const char* text = fields_arr[0]->stptr();
  // "a:" takes two bytes, so field 2 starts at offset 2 of the rebuilt record.
  EXPECT_EQ((*lookup_field(2, nullptr))->stptr(), text + 2);
  // Another rebuild starts from these fields.
  assign_field(1, "A");
  EXPECT_EQ(field(0), "A:b:X");
}

TEST_F(field_test, nf_assignment_drops_or_adds_fields) {
  // Even NF=3, which changes no count, rebuilds the record and turns the double blank and the tab
  // into single OFS blanks. NF=5 adds two empty fields and so two trailing blanks.
  struct Row {
    double nf;
    const char* record;
  } rows[] = {{2, "a b"}, {5, "a b c  "}, {3, "a b c"}, {0, ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.nf);
    install("a  b\tc");
    assign_nf(row.nf);
    EXPECT_EQ(field(0), row.record);
    EXPECT_EQ(nf(), row.nf);
  }
}

TEST_F(field_test, nf_bounds_the_fields_that_exist) {
  install("a b c");
  assign_nf(10);
  // Field 5 lies within the NF of 10, so NF keeps its value. After x the empty fields 6 to 10 add
  // five more separators.
  assign_field(5, "x");
  EXPECT_EQ(nf(), 10);
  EXPECT_EQ(field(0), "a b c  x     ");

  install("a b c");
  assign_nf(2);
  EXPECT_EQ(field(3), "");
  // Raising NF again must give an empty third field, not the old "c" that was dropped when NF went
  // down to 2.
  assign_nf(3);
  EXPECT_EQ(field(3), "");
  EXPECT_EQ(field(0), "a b ");
}

TEST_F(field_test, negative_nf_drops_every_field_and_the_store_stays_usable) {
  // field_count uses -1 for "not counted yet", so an NF of -1 must not be stored as it is; -1e300
  // lies far outside the range of a 32-bit field number.
  for (double bad : {-1.0, -5.0, -1e300}) {
    SCOPED_TRACE(bad);
    install("a b c");
    assign_field(2, "B");
    assign_nf(bad);
    EXPECT_EQ(nf(), 0);
    EXPECT_EQ(field(1), "");
    EXPECT_EQ(field(0), "");
    assign_field(2, "x");
    EXPECT_EQ(field(0), " x");
    install("p q");
    EXPECT_EQ(all_fields(), (Fields{"p", "q"}));
  }
}

TEST_F(field_test, nf_too_large_for_memory_is_fatal) {
  install("a");
  // The largest 32-bit field number must end in the store's own fatal message and status 2, in a
  // child process, and not in an overflowed size.
  EXPECT_EXIT(assign_nf(2147483647.0), testing::ExitedWithCode(2),
              "fatal: grow_fields_arr: fields_arr: can't allocate memory");
}

TEST_F(field_test, limit_values_as_field_numbers_keep_assigned_fields) {
  install("a b c");
  assign_field(1, "A");
  // The splitters give these two numbers a special meaning as limits. Read as field numbers they
  // must act like any field beyond the end and not split the record again, which would lose the
  // assigned "A".
  EXPECT_EQ(field(SPLIT_FRESH), "");
  EXPECT_EQ(field(SPLIT_REST), "");
  EXPECT_EQ(all_fields(), (Fields{"A", "b", "c"}));
}

TEST_F(field_test, assigning_zero_resplits) {
  install("a b");
  assign_field(0, "x y z");
  EXPECT_EQ(nf(), 3);
  EXPECT_EQ(field(3), "z");
  // After a field assignment $0 goes through lookup_field and is rebuilt first.
  assign_field(1, "X");
  // The argument is evaluated first: reading $0 rebuilds it as "X y z", and the assignment then
  // splits "pX y z".
  assign_field(0, std::string("p") + field(0));
  EXPECT_EQ(field(0), "pX y z");
  EXPECT_EQ(all_fields(), (Fields{"pX", "y", "z"}));
}

TEST_F(field_test, fs_change_applies_to_the_next_record) {
  install("a:b c:d");
  // Only the first field is cut before FS changes, so the rest of this record must still be split
  // at blanks.
  EXPECT_EQ(field(1), "a:b");
  set_fs(":");
  EXPECT_EQ(all_fields(), (Fields{"a:b", "c:d"}));
  assign_field(1, "x");
  EXPECT_EQ(field(0), "x c:d");
  EXPECT_EQ(all_fields(), (Fields{"x", "c:d"}));
  // Assigning $0 splits it with the FS now in force.
  assign_field(0, field(0));
  EXPECT_EQ(all_fields(), (Fields{"x c", "d"}));
  install("1:2");
  EXPECT_EQ(all_fields(), (Fields{"1", "2"}));
}

TEST_F(field_test, fs_change_before_splitting_keeps_the_current_record_rules) {
  // Nothing has been split when FS changes, and the record is still cut by the rule that was in
  // force when it was installed.
  install("a:b c:d");
  set_fs(":");
  EXPECT_EQ(all_fields(), (Fields{"a:b", "c:d"}));
}

TEST_F(field_test, record_and_fields_compare_as_numbers_when_numeric) {
  Node* thousand = new_number(1000, FL_NUM_TEMP);
  install("1e3");
  EXPECT_EQ(compare_values(fields_arr[0], thousand), 0);
  EXPECT_EQ(compare_values(*lookup_field(1, nullptr), thousand), 0);
  // As a whole this record is not a number, but its fields are judged one by one: 010 is decimal
  // ten, not octal eight, and 1e3x is compared as text.
  install(" 1000 010 1e3x");
  EXPECT_EQ(compare_values(*lookup_field(1, nullptr), thousand), 0);
  EXPECT_NE(compare_values(fields_arr[0], thousand), 0);
  Node* ten = new_number(10, FL_NUM_TEMP);
  EXPECT_EQ(compare_values(*lookup_field(2, nullptr), ten), 0);
  EXPECT_NE(compare_values(*lookup_field(3, nullptr), thousand), 0);
  release_node(thousand);
  release_node(ten);
}

TEST_F(field_test, assigning_a_shared_string_to_zero_leaves_the_variable_a_string) {
  Node* x = str_value("1e3");
  assign_field(0, x);
  EXPECT_EQ(x->flags & FL_MAYBE_NUMBER, 0);
  // The record is marked as a possible number, which on a shared node would also change x, so the
  // store must hold a node of its own.
  EXPECT_NE(fields_arr[0], x);
  Node* thousand = new_number(1000, FL_NUM_TEMP);
  EXPECT_EQ(compare_values(fields_arr[0], thousand), 0);
  EXPECT_NE(compare_values(x, thousand), 0);
  release_node(thousand);
  release_node(x);
}

// The value 0.1 becomes the text "0.1" when it is assigned to $0 and split. Formatting it again
// with "%.2e" would give "1.00e-01".
TEST_F(field_test, numeric_zero_keeps_its_text_when_convfmt_changes) {
  install("");
  Node* v = new_number(0.1, FL_NUM_TEMP);
  assign_field(0, v);
  EXPECT_EQ(field(1), "0.1");
  Node* old_fmt = make_str_node("%.2e", 4, 0);
  // convfmt_index is global, so it is put back at the end for the tests that follow.
  int saved = convfmt_index;
  convfmt_index = fmt_index(old_fmt);
  EXPECT_EQ(field(0), "0.1");
  EXPECT_EQ(field(1), "0.1");
  convfmt_index = saved;
}

TEST_F(field_test, rebuild_formats_numbers_with_convfmt) {
  install("a b");
  assign_field(2, new_number(0.5, FL_NUM_TEMP));
  assign_field(3, new_number(7, FL_NUM_TEMP));
  EXPECT_EQ(field(0), "a 0.5 7");
}

TEST_F(field_test, record_lies_in_reports_the_text_of_zero) {
  install("abc");
  const char* t = fields_arr[0]->stptr();
  // The answer is true when the first byte of $0 lies in the given range; the last range starts
  // one byte after it, although it overlaps the text.
  EXPECT_TRUE(record_lies_in(t, t + 3));
  EXPECT_TRUE(record_lies_in(t - 1, t + 1));
  EXPECT_FALSE(record_lies_in(t + 1, t + 3));
}

TEST_F(field_test, records_reuse_the_field_cells) {
  install("w x y z");
  EXPECT_EQ(nf(), 4);
  // Counted after a record of four fields, so the store already has four cells and the records
  // below, with four fields at most, must need no new nodes.
  long before = nodes_in_use;
  struct Row {
    const char* record;
    const char* third;
  } rows[] = {{"a b c d", "c"}, {"e f", ""}, {"g h i j", "i"}, {"", ""}};
  for (const Row& row : rows) {
    install(row.record);
    (void)all_fields();
    // For "e f" the third cell was last used for "c", and that old text must not show through.
    EXPECT_EQ(field(3), row.third);
  }
  EXPECT_EQ(nodes_in_use, before);
}

TEST_F(field_test, the_next_record_releases_assigned_fields) {
  install("w x y z");
  EXPECT_EQ(nf(), 4);
  long before = nodes_in_use;
  // The rows cover a replaced field, a field beyond the end, a lowered NF and a raised NF. After
  // each, the next record must bring the node count back to that of four plain fields.
  struct Row {
    int32_t field;  // assigned field, or 0 to assign NF
    double nf;
    const char* next;
    const char* second;
  } rows[] = {{2, 0, "a b c", "b"}, {6, 0, "d", ""}, {0, 2, "e f g", "f"}, {0, 7, "h i", "i"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.next);
    install("p q r s");
    if (row.field != 0) {
      assign_field(row.field, "assigned value");
    } else {
      assign_nf(row.nf);
    }
    install(row.next);
    EXPECT_EQ(field(2), row.second);
    EXPECT_EQ(field(6), "");
    EXPECT_EQ(nodes_in_use, before);
  }
}

TEST_F(field_test, many_fields_grow_the_store) {
  std::string rec;
  // The blank after the last number adds no field, because trailing blanks are dropped under the
  // default FS.
  for (int i = 1; i <= 3000; i++) rec += std::to_string(i) + " ";
  install(rec);
  EXPECT_EQ(nf(), 3000);
  EXPECT_EQ(field(2999), "2999");
  assign_field(5000, "end");
  EXPECT_EQ(nf(), 5000);
  install("x");
  EXPECT_EQ(nf(), 1);
  // After a record of 5000 fields, a record of one must hide the cells left behind it.
  EXPECT_EQ(field(2), "");
}

}  // namespace
}  // namespace zelk
