// Fuzz target: the record reader and the field store. The input chooses the mode (traditional
// or not, IGNORECASE), RS and FS texts, sometimes FIELDWIDTHS, the read size, what to do with
// each record (split it to the end, read every field, assign a field or NF and read $0 back),
// and the data, which is fed through a pipe. Outside paragraph mode, each record followed by
// its RT must give back the data exactly (RT is not kept in traditional mode), and with FS a
// blank or another single character (case kept) the fields must be exactly those the record
// gives when cut by hand. A separator that is
// not a valid regexp is skipped after a trial compilation; any other fatal error is a fault.
#include <fuzzer/FuzzedDataProvider.h>
#include <sanitizer/lsan_interface.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fields/field.h"
#include "values/run_state.h"
#include "fuzz_support.h"
#include "interp/interp.h"
#include "io/io.h"
#include "regex/re.h"
#include "values/node.h"
#include "values/run_state.h"

namespace {

// Stores `text` into the special variable `var` and runs its hook.
void set_special(zelk::Node* var, const std::string& text, void (*hook)()) {
  zelk::release_node(var->left());
  var->left() = zelk::make_str_node(text.data(), text.size(), 0);
  hook();
}

// IGNORECASE takes a number: any non-empty string, "0" too, would turn folding on.
void set_ignorecase(bool on) {
  zelk::release_node(zelk::IGNORECASE_node->left());
  zelk::IGNORECASE_node->left() = zelk::new_number(on ? 1 : 0, zelk::FL_NUM_STORED);
  zelk::set_IGNORECASE();
}

// True when `text` compiles as a regexp (a trial that may leak when it fails).
bool compiles(const std::string& text, bool fold) {
  __lsan::ScopedDisabler no_leak_check;
  zelk::Regexp* rp = nullptr;
  if (!zelk_fuzz::run_guarded(
          [&] { rp = zelk::make_regexp(text.data(), text.size(), fold, true); }))
    return false;
  zelk::regexp_free(rp);
  return true;
}

// A valid FIELDWIDTHS text: widths 1..12 separated by blanks.
std::string make_widths(FuzzedDataProvider& in) {
  std::string s;
  int n = in.ConsumeIntegralInRange(1, 6);
  for (int i = 0; i < n; i++) {
    if (i > 0) s += in.ConsumeBool() ? " " : "  ";
    s += std::to_string(in.ConsumeIntegralInRange(1, 12));
  }
  return s;
}

// The fields of `record` as the blank splitter (FS " ": blanks and tabs separate) or the
// one-character splitter (any other single-character FS) must give them; false for other
// separators.
bool expected_fields(const std::string& record, const std::string& fs, bool fold,
                     std::vector<std::string>* out) {
  out->clear();
  if (fs == " ") {
    size_t i = 0;
    for (;;) {
      while (i < record.size() && strchr(" \t", record[i]) != nullptr && record[i] != '\0') i++;
      if (i == record.size()) return true;
      size_t start = i;
      while (i < record.size() && (strchr(" \t", record[i]) == nullptr || record[i] == '\0')) i++;
      out->push_back(record.substr(start, i - start));
    }
  }
  if (fs.size() != 1 || fold) return false;
  if (record.empty()) return true;
  size_t start = 0;
  for (size_t i = 0; i <= record.size(); i++) {
    if (i == record.size() || record[i] == fs[0]) {
      out->push_back(record.substr(start, i - start));
      start = i + 1;
    }
  }
  return true;
}

unsigned sink;

void touch(const char* s, size_t len) {
  for (size_t i = 0; i < len; i++) sink += static_cast<unsigned char>(s[i]);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zelk_fuzz::init_engines(true);
  zelk::init_fields();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const bool traditional = in.ConsumeBool();
  const bool fold = in.ConsumeBool() && !traditional;
  const uint8_t actions = in.ConsumeIntegral<uint8_t>();
  const int32_t read_size = in.ConsumeIntegralInRange<int32_t>(0, 70);
  std::string rs = in.ConsumeRandomLengthString(8);
  std::string fs = in.ConsumeRandomLengthString(8);
  std::string widths = (actions & 0x80) ? make_widths(in) : std::string();
  std::string text = in.ConsumeRemainingBytesAsString();
  if (text.size() > 60000) return 0;  // stays within one pipe buffer

  // The separators of the last input go back to plain ones before the syntax changes: a run
  // never changes its syntax, so a pattern valid under one syntax is never recompiled under
  // another.
  zelk_fuzz::expect_no_fatal(zelk_fuzz::run_guarded([] {
    set_ignorecase(false);
    set_special(zelk::RS_node, "\n", zelk::apply_RS);
    set_special(zelk::FS_node, " ", zelk::apply_FS);
  }));
  zelk::flag_traditional = traditional;
  zelk::regexp_syntax_setup();
  if ((rs.size() > 1 && !compiles(rs, fold)) || (fs.size() > 1 && !compiles(fs, fold))) return 0;

  zelk_fuzz::expect_no_fatal(zelk_fuzz::run_guarded([&] {
    set_ignorecase(fold);
    set_special(zelk::RS_node, rs, zelk::apply_RS);
    set_special(zelk::FS_node, fs, zelk::apply_FS);
    if (!widths.empty()) set_special(zelk::FIELDWIDTHS_node, widths, zelk::set_FIELDWIDTHS);
  }));

  int fds[2];
  if (pipe(fds) != 0) zelk_fuzz::fail("pipe", strerror(errno));
  if (!text.empty() && write(fds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    zelk_fuzz::fail("write to pipe", strerror(errno));
  close(fds[1]);
  zelk::InputBuffer* iop = zelk::iop_alloc(fds[0], "fuzz input");
  if (read_size > 0) iop->read_size = read_size;

  std::string joined;
  zelk_fuzz::expect_no_fatal(zelk_fuzz::run_guarded([&] {
    while (zelk::read_main_record(iop) == 0) {
      zelk::Node* rec = zelk::fields_arr[0];
      joined.append(rec->stptr(), rec->str_len());
      zelk::Node* rt = zelk::RT_node->left();
      joined.append(rt->stptr(), rt->str_len());
      if (actions & 1) {
        (void)zelk::lookup_field(zelk::SPLIT_REST, nullptr);
        zelk_fuzz::check(zelk::field_count >= 0, "NF is known after splitting to the end");
      }
      std::vector<std::string> want;
      if ((actions & 2) && widths.empty() && !zelk::paragraph_mode &&
          expected_fields(std::string(rec->stptr(), rec->str_len()), fs, fold, &want)) {
        (void)zelk::lookup_field(zelk::SPLIT_REST, nullptr);
        if (zelk::field_count != static_cast<long>(want.size())) {
          char detail[200];
          snprintf(detail, sizeof detail, "NF %ld, %zu expected, in a record of %u bytes",
                   zelk::field_count, want.size(), rec->str_len());
          zelk_fuzz::fail("NF counts the fields the separator gives", detail);
        }
        for (size_t i = 0; i < want.size(); i++) {
          zelk::Node* f = *zelk::lookup_field(static_cast<int32_t>(i + 1), nullptr);
          zelk_fuzz::check(want[i].size() == f->str_len() &&
                               memcmp(want[i].data(), f->stptr(), f->str_len()) == 0,
                           "each field is the text between separators");
        }
      } else if (actions & 2) {
        for (int32_t i = 1; i <= 1000; i++) {
          zelk::Node* f = *zelk::lookup_field(i, nullptr);
          touch(f->stptr(), f->str_len());
          if (zelk::field_count >= 0 && i >= zelk::field_count) break;
        }
      }
      if (actions & 0x0C) {
        zelk::AssignHook hook = nullptr;
        zelk::Node** slot;
        if (actions & 4) {
          slot = zelk::lookup_field((actions >> 4) & 7, &hook);
          zelk::release_node(*slot);
          *slot = zelk::make_str_node("<x>", 3, 0);
        } else {
          slot = &zelk::NF_node->left();
          hook = zelk::apply_NF;
          zelk::release_node(*slot);
          *slot = zelk::new_number((actions >> 4) & 7, zelk::FL_NUM_STORED);
        }
        if (hook != nullptr) hook();
        if (!zelk::zero_is_current) zelk::rebuild_record();
        zelk::Node* whole = zelk::fields_arr[0];
        touch(whole->stptr(), whole->str_len());
      }
    }
  }));
  zelk::close_input(iop);
  // Traditional mode never sets RT.
  if (!traditional && !zelk::paragraph_mode)
    zelk_fuzz::check(joined == text, "records and their RT give back the input");
  return 0;
}
