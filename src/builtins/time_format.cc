// The time formatter behind strftime: fixed English names whatever the locale, ISO 8601 week
// numbers computed here, zone names and offsets from the system's zone data.
#include "builtins/time_format.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "common/zelk.h"

namespace zelk {

// Expands a broken-down time into text in one walk over the format. Ordinary bytes are copied, and
// each conversion hands its piece to a TimeOut, which takes a piece whole or marks itself full.
// Composite conversions such as %c and %T call format_time again with a fixed format and their own
// buffer. When the output is full the walk stops and the text is emptied, so a caller gets the
// whole result or nothing. The ISO conversions share iso_week_date, because week and year must be
// corrected together.
static const char* const weekday_abbrevs[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
static const char* const weekday_names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
static const char* const month_abbrevs[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
static const char* const month_names[] = {"January", "February", "March",     "April",
                                          "May",     "June",     "July",      "August",
                                          "September", "October", "November", "December"};

static int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Needed only for the length of the previous year when iso_week steps back. 2000 is a leap year,
// 1900 is not.
static bool is_leap(long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Week of the year with Monday as first day; days before the first Monday are week 0.
static int monday_week(int wd, int yd) {
  // January 1 on a Monday gives (0 + 7 - 0) / 7 = 1; on a Sunday it gives (0 + 7 - 6) / 7 = 0.
  int w = (yd + 7 - (wd == 0 ? 6 : wd - 1)) / 7;
  return w < 0 ? 0 : w;
}

static int iso_week(int wd, int yd, long year) {
  int w = monday_week(wd, yd);
  // Steps back whole weeks from the day to January 1, whose weekday decides how the Monday count
  // must be corrected.
  int jan1 = wd - yd % 7;
  if (jan1 < 0) jan1 += 7;
  // With January 1 on Tuesday to Thursday, the opening partial week has at least four days in this
  // year and is ISO week 1, but monday_week counted it as 0. A Monday start needs no shift.
  if (jan1 >= 2 && jan1 <= 4) {
    w++;
  } else if ((jan1 >= 5 || jan1 == 0) && w == 0) {
    // These days belong to the last week of the previous year, so its December 31 is asked
    // instead. Friday 1 January 2021 becomes Thursday, day 365 of 2020, which gives 52 + 1 = 53.
    // December 31 never has week 0, so this recurses once at most.
    int dec31_wd = jan1 == 0 ? 6 : jan1 - 1;
    w = iso_week(dec31_wd, is_leap(year - 1) ? 365 : 364, year - 1);
  }
  return w;
}

// ISO 8601 week number and week-based year of `t`.
static void iso_week_date(const struct tm* t, int* week, long* year) {
  long y = t->tm_year + 1900L;
  int w = iso_week(t->tm_wday, t->tm_yday, y);
  // A week whose Thursday falls in January is week 1 of the next year. Tuesday 31 December 2024
  // counts as 53 in iso_week and is set to 1 here.
  if (t->tm_mon == 11) {
    int d = t->tm_mday;
    if ((t->tm_wday == 1 && d >= 29) || (t->tm_wday == 2 && d >= 30) || (t->tm_wday == 3 && d == 31))
      w = 1;
  }
  // The week year differs from the calendar year only at the edges: week 1 in December belongs to
  // the next year, week 52 or 53 in January to the previous one.
  if (w == 1 && t->tm_mon == 11)
    y++;
  else if (w >= 52 && t->tm_mon == 0)
    y--;
  *week = w;
  *year = y;
}

namespace {

// Output area with the byte limit; `full` once the text would reach limit - 1 bytes.
struct TimeOut {
  char* buf;
  size_t limit;
  size_t len;
  bool full;

  // Adds all n bytes or none. With a limit of 100 the longest text is 98 bytes. Once full is set,
  // later and shorter pieces are dropped too, so no gap can appear in the text. A limit of 0 would
  // wrap in limit - 1; format_time rules it out.
  void add(const char* s, size_t n) {
    if (full) return;
    if (len + n >= limit - 1) {
      full = true;
      return;
    }
    memcpy(buf + len, s, n);
    len += n;
  }
  void add(const char* s) { add(s, strlen(s)); }
};

}  // namespace

[[gnu::format(printf, 2, 3)]] static void add_formatted(TimeOut* out, const char* format, ...) {
  char tmp[64];
  va_list ap;
  va_start(ap, format);
  int n = vsnprintf(tmp, sizeof tmp, format, ap);
  va_end(ap);
  if (n < 0) n = 0;
  // vsnprintf returns the length it wanted, not what it stored, so a longer result is cut to the
  // 63 bytes in tmp.
  out->add(tmp, static_cast<size_t>(n) < sizeof tmp ? static_cast<size_t>(n) : sizeof tmp - 1);
}

// The fixed formats passed here hold no composite conversions themselves, so the nesting stays one
// level deep.
static void add_nested(TimeOut* out, const char* format, const struct tm* t) {
  char tmp[100];
  size_t n = format_time(tmp, sizeof tmp, format, t);
  out->add(tmp, n);
}

size_t format_time(char* buf, size_t limit, const char* format, const struct tm* t) {
  static bool zone_ready = false;
  // tzset fills tzname, timezone and daylight, which %Z and %z read below.
  if (!zone_ready) {
    tzset();
    zone_ready = true;
  }
  if (limit < 2) return 0;
  // Same bound as TimeOut::add, applied early: a format without conversions has a known length, so
  // a hopeless copy is avoided.
  if (strchr(format, '%') == nullptr && strlen(format) + 1 >= limit) {
    buf[0] = '\0';
    return 0;
  }
  TimeOut out{buf, limit, 0, false};
  long year = t->tm_year + 1900L;
  int mday = clamp(t->tm_mday, 1, 31);
  int hour = clamp(t->tm_hour, 0, 23);
  // Left unclamped so that the name conversions can print "?" for a bad month; %m clamps it
  // separately.
  int mon = t->tm_mon;
  for (const char* p = format; *p != '\0' && !out.full; p++) {
    if (*p != '%') {
      out.add(p, 1);
      continue;
    }
    // E and O modifiers are skipped, so %Ey prints the same as %y.
    p++;
    while (*p == 'E' || *p == 'O') p++;
    switch (*p) {
      case '\0':
        out.add("%", 1);
        // A format ending in a lone % prints it. Stepping back lets the loop's p++ land on the NUL
        // instead of beyond it.
        p--;
        break;
      case 'a':
        out.add(t->tm_wday >= 0 && t->tm_wday <= 6 ? weekday_abbrevs[t->tm_wday] : "?");
        break;
      case 'A':
        out.add(t->tm_wday >= 0 && t->tm_wday <= 6 ? weekday_names[t->tm_wday] : "?");
        break;
      case 'b':
      case 'h':
        out.add(mon >= 0 && mon <= 11 ? month_abbrevs[mon] : "?");
        break;
      case 'B':
        out.add(mon >= 0 && mon <= 11 ? month_names[mon] : "?");
        break;
      case 'c': add_nested(&out, "%a %b %e %H:%M:%S %Y", t); break;
      case 'C': add_formatted(&out, "%02ld", year / 100); break;
      case 'd': add_formatted(&out, "%02d", mday); break;
      case 'D':
      case 'x': add_nested(&out, "%m/%d/%y", t); break;
      case 'e': add_formatted(&out, "%2d", mday); break;
      case 'G':
      case 'g':
      case 'V': {
        int week;
        long wyear;
        iso_week_date(t, &week, &wyear);
        if (*p == 'G') add_formatted(&out, "%ld", wyear);
        else if (*p == 'g') add_formatted(&out, "%02ld", ((wyear % 100) + 100) % 100);
        else add_formatted(&out, "%02d", week);
        break;
      }
      case 'H': add_formatted(&out, "%02d", hour); break;
      case 'k': add_formatted(&out, "%2d", hour); break;
      case 'I':
      case 'l': {
        int h12 = hour % 12 == 0 ? 12 : hour % 12;
        add_formatted(&out, *p == 'I' ? "%02d" : "%2d", h12);
        break;
      }
      case 'j': add_formatted(&out, "%03d", t->tm_yday + 1); break;
      case 'm': add_formatted(&out, "%02d", clamp(mon, 0, 11) + 1); break;
      case 'M': add_formatted(&out, "%02d", clamp(t->tm_min, 0, 59)); break;
      case 'n': out.add("\n", 1); break;
      case 't': out.add("\t", 1); break;
      case 'p': out.add(hour < 12 ? "AM" : "PM"); break;
      case 'r': add_nested(&out, "%I:%M:%S %p", t); break;
      case 'R': add_nested(&out, "%H:%M", t); break;
      case 'S': add_formatted(&out, "%02d", clamp(t->tm_sec, 0, 61)); break;
      case 'T':
      case 'X': add_nested(&out, "%H:%M:%S", t); break;
      case 'u': add_formatted(&out, "%d", t->tm_wday == 0 ? 7 : t->tm_wday); break;
      case 'U': {
        // Like monday_week but with Sunday as first day: January 1 on a Sunday gives 7 / 7 = 1, on
        // a Saturday 1 / 7 = 0.
        int w = (t->tm_yday + 7 - t->tm_wday) / 7;
        add_formatted(&out, "%02d", w < 0 ? 0 : w);
        break;
      }
      case 'v': {
        char m[4] = "?";
        if (mon >= 0 && mon <= 11) {
          for (int i = 0; i < 3; i++)
            m[i] = static_cast<char>(to_upper_ascii(static_cast<unsigned char>(month_abbrevs[mon][i])));
          m[3] = '\0';
        }
        add_formatted(&out, "%02d-%3.3s-%4ld", mday, m, year);
        break;
      }
      case 'w': add_formatted(&out, "%d", clamp(t->tm_wday, 0, 6)); break;
      case 'W': add_formatted(&out, "%02d", monday_week(t->tm_wday, t->tm_yday)); break;
      // The remainder of a negative year is negative; adding 100 brings it back into range, so -5
      // prints as 95.
      case 'y': add_formatted(&out, "%02ld", ((year % 100) + 100) % 100); break;
      case 'Y': add_formatted(&out, "%ld", year); break;
      case 'z': {
        // timezone counts seconds west of UTC, hence the negation. The sign is split off before
        // dividing: -19800 becomes +0530.
        long east = -timezone;
        char sign = east < 0 ? '-' : '+';
        if (east < 0) east = -east;
        add_formatted(&out, "%c%02ld%02ld", sign, east / 3600, (east / 60) % 60);
        break;
      }
      case 'Z': out.add(daylight && t->tm_isdst > 0 ? tzname[1] : tzname[0]); break;
      case '%': out.add("%", 1); break;
      default: {
        // An unknown conversion is copied through with its %, as in %Q.
        char two[2] = {'%', *p};
        out.add(two, 2);
        break;
      }
    }
  }
  // Drops the pieces already copied. The returned 0 looks the same as a format that produced no
  // text.
  if (out.full) {
    buf[0] = '\0';
    return 0;
  }
  buf[out.len] = '\0';
  return out.len;
}

}  // namespace zelk
