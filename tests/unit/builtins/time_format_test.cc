/*
 * Formats fixed UTC dates through format_time and compares the text with the expected conversions.
 * Each row passes through formatted, which completes the broken-down time and uses a 100-byte
 * buffer; the second test uses that size to find the length at which the result becomes empty.
 */
#include "builtins/time_format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace zelk {
namespace {

struct Row {
  int year, mon, mday;  // mon 1-12
  int hour, min, sec;
  const char* format;
  const char* expected;
};

std::string formatted(const Row& r) {
  // Fixes the zone, so that %z and %Z do not depend on the machine running the test.
  setenv("TZ", "UTC", 1);
  tzset();
  struct tm t = {};
  t.tm_year = r.year - 1900;
  t.tm_mon = r.mon - 1;
  t.tm_mday = r.mday;
  t.tm_hour = r.hour;
  t.tm_min = r.min;
  t.tm_sec = r.sec;
  // The trip through a time stamp fills in the weekday and day of the year, which the rows leave
  // out but %a, %j, %U and %V need.
  time_t stamp = timegm(&t);
  gmtime_r(&stamp, &t);
  char buf[100];
  size_t n = format_time(buf, sizeof buf, r.format, &t);
  return std::string(buf, n);
}

TEST(time_format_test, conversions) {
  const Row rows[] = {
      {1999, 1, 5, 13, 7, 9, "%v", "05-JAN-1999"},
      {1999, 1, 5, 13, 7, 9, "%a %A %b %h %B", "Tue Tuesday Jan Jan January"},
      {1999, 1, 5, 13, 7, 9, "%c", "Tue Jan  5 13:07:09 1999"},
      {1999, 1, 5, 13, 7, 9, "%C %y %Y %D %x", "19 99 1999 01/05/99 01/05/99"},
      {1999, 1, 5, 13, 7, 9, "%d|%e|%H|%k|%I|%l|%p", "05| 5|13|13|01| 1|PM"},
      {1999, 1, 5, 0, 7, 9, "%I %p %r %R %T %X", "12 AM 12:07:09 AM 00:07 00:07:09 00:07:09"},
      {1999, 1, 5, 13, 7, 9, "%j %m %M %S %u %w", "005 01 07 09 2 2"},
      {1999, 1, 5, 13, 7, 9, "%n%t%%", "\n\t%"},
      {1999, 1, 5, 13, 7, 9, "%q %Ey %Od", "%q 99 05"},
      {1999, 1, 5, 13, 7, 9, "100%", "100%"},
      {1999, 1, 5, 13, 7, 9, "%z %Z", "+0000 UTC"},
      {2005, 1, 1, 0, 0, 0, "%G %g %V %U %W %a", "2004 04 53 00 00 Sat"},
      {2001, 12, 31, 0, 0, 0, "%G %V %a", "2002 01 Mon"},
      {2008, 12, 29, 0, 0, 0, "%G-W%V", "2009-W01"},
      {2010, 1, 3, 0, 0, 0, "%G-W%V %U %W", "2009-W53 01 00"},
      {2004, 1, 1, 0, 0, 0, "%G-W%V", "2004-W01"},
      {2021, 1, 4, 0, 0, 0, "%G-W%V %u", "2021-W01 1"},
      {2000, 12, 31, 0, 0, 0, "%j %U %W %V", "366 53 52 52"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.format);
    EXPECT_EQ(formatted(r), r.expected);
  }
}

TEST(time_format_test, output_limit_gives_empty_result) {
  std::string plain(120, 'a');
  Row r = {2000, 1, 1, 0, 0, 0, plain.c_str(), ""};
  EXPECT_EQ(formatted(r), "");
  // With the 100-byte buffer, 98 characters come back whole, while 99 already give an empty
  // result.
  std::string fits(98, 'b');
  r.format = fits.c_str();
  EXPECT_EQ(formatted(r), fits);
  std::string too_long(99, 'b');
  r.format = too_long.c_str();
  EXPECT_EQ(formatted(r), "");
  std::string many;
  for (int i = 0; i < 12; i++) many += "%A";  // Saturday x 12 = 96 bytes: fits
  r.format = many.c_str();
  EXPECT_EQ(formatted(r).size(), 96u);
  many += "%A";
  // Taken again because the append may have moved the text; thirteen names make 104 bytes, over
  // the limit.
  r.format = many.c_str();
  EXPECT_EQ(formatted(r), "");
}

}  // namespace
}  // namespace zelk
