// matread.cpp: the .MAT reader.
//
// A .MAT file is text with DOS line ends (CR LF; a bare LF reads the same)
// and may end with the end-of-file character 1Ah.  A line holds at most 199
// characters, its line end counting as one.  Numbers read as atol reads them
// (leading blanks, a sign, the digits up to the first other character; no
// digits give 0).
//
//   12 cities, 8 neighbors           row 1: the city count (1 to 400; commas or
//                                    spaces end it), the word "cities" (any
//                                    case; ended by "*", comma or space), then
//                                    after that one character and any spaces
//                                    the neighbour count, up to the next space
//                                    (at most one empty line may come first)
//   City 1  Aberdeen                 "City" (any case) and the number; "*",
//                                    commas and spaces separate; the rest is a
//                                    label, ignored here
//   3 40  7 52  2 61  9 77  ...      the neighbour list: exactly depth pairs
//   5 90  11 95                      "id dist" (1-based id), nearest first,
//                                    fields separated by spaces only; a pair
//                                    stands on one line; the list may run on
//                                    over further lines; pairs after the last
//                                    needed one are ignored.  Its first line
//                                    holds 2 to 199 characters.
//
// Exported functions (the file is open between mat_open and mat_close):
//   mat_open(): opens matfil; "redmat: Cannot open %s".
//   mat_row1(count, nbrs): reads row 1; fatal "Number of cities (%d) out of
//       range 1 to %d", "Expected "cities" but read "%s" in %s row 1",
//       "redmat: neighbor count missing in %s row 1", "redmat: %s is empty".
//   mat_city(i): reads the record of city i into citz[i]->nz and diz[i].
//       Warns "Warning: Unexpected city index (%d) -- should be %d in %s"
//       with the pause; fatal "Expected "City" not "%s" in %s", "redmat:
//       input record too short or too long for city %d in %s", "redmat:
//       neighbor-city id %d out of range 0 to %d for city %d", "redmat: dist
//       to neighbor city %d not found for city %d", and for what no message
//       of the format covers: a missing city number, an empty continuation
//       line, a distance beyond 16 bits, an end of file inside a record.
//   mat_close().
// All fatal paths end through error (status 2).
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "core.h"
#include "redmat.h"

namespace {

dos_reader matin;
int matlen = 0;  // length of the last line read, its line end counting one

}  // namespace

enum { MAT_LINE, MAT_LONG, MAT_EOF };
inline constexpr int MATLINE = 199;  // characters of a line, its line end included

void mat_open() {
  if (!dos_open(&matin, matfil)) {
    sysreason(matfil);
    error("redmat: Cannot open %s", matfil);
  }
}

void mat_close() { dos_close(&matin); }

namespace {

int mat_getc() { return dos_next(&matin); }

// True when c begins a line end; a CR counts only when an LF follows it.
int mat_lineend(int c) {
  if (c == '\n') return 1;
  if (c != '\r') return 0;
  int c2 = mat_getc();
  if (c2 == '\n') return 1;
  if (c2 != EOF) dos_back(&matin);
  return 0;
}

// Read one line into buf without its line end.  A last line without a line
// end ends at the end of the file.  A line longer than 199 characters gives
// MAT_LONG, or with skiprest its first 198 characters, the rest skipped.
// A line that lies whole in what the reader holds, its LF there too, no 1Ah
// in it and short enough: copied as it lies, its line end (LF, or the CR LF)
// dropped.  Else 0, and mat_getline reads it a character at a time.
bool mat_quickline() {
  const char *at = matin.buf + matin.pos;
  size_t room = matin.len - matin.pos;
  const char *lf = static_cast<const char *>(memchr(at, '\n', room < MATLINE ? room : MATLINE));
  if (!lf || memchr(at, 0x1a, static_cast<size_t>(lf - at))) return false;
  size_t n = static_cast<size_t>(lf - at);
  if (n > 0 && lf[-1] == '\r') --n;  // a CR counts as the line end only before an LF
  if (n > MATLINE - 1) return false;
  memcpy(buf, at, n);
  buf[n] = '\0';
  matlen = static_cast<int>(n) + 1;
  matin.pos += static_cast<size_t>(lf - at) + 1;
  return true;
}

int mat_getline(int skiprest) {
  if (mat_quickline()) return MAT_LINE;
  int n = 0;
  for (;;) {
    int c = mat_getc();
    if (c == EOF) {
      if (n == 0) return MAT_EOF;
      break;
    }
    if (mat_lineend(c)) break;
    if (n == MATLINE - 1) {
      buf[n] = '\0';
      matlen = MATLINE + 1;
      if (!skiprest) return MAT_LONG;
      while ((c = mat_getc()) != EOF && !mat_lineend(c)) {
      }
      return MAT_LINE;
    }
    buf[n++] = static_cast<char>(c);
  }
  buf[n] = '\0';
  matlen = n + 1;
  return MAT_LINE;
}

// strtok on a cursor of its own: skips leading delimiters, ends the field at
// the next one and steps over that single character.
char *mat_tok(char **rest, const char *delims) {
  if (delims[0] && !delims[1]) {  // one delimiter: the lists' blank
    char d = delims[0], *p = *rest;
    while (*p == d) ++p;
    if (!*p) {
      *rest = p;
      return nullptr;
    }
    char *e = p;
    while (*e && *e != d) ++e;
    *rest = *e ? e + 1 : e;
    *e = '\0';
    return p;
  }
  char *p = *rest + strspn(*rest, delims);
  if (!*p) {
    *rest = p;
    return nullptr;
  }
  char *e = p + strcspn(p, delims);
  *rest = *e ? e + 1 : e;
  *e = '\0';
  return p;
}

// A number as strtol reads it in base 10 (blanks, a sign, the digits; held
// at the long's range beyond it), without strtol's cost per call.
long mat_num(const char *s) {
  // The lists' numbers: digits alone, too few to pass the range.
  long quick = 0;
  const char *p = s;
  for (; *p >= '0' && *p <= '9' && p - s < 18; ++p) quick = quick * 10 + (*p - '0');
  if (p > s && !(*p >= '0' && *p <= '9')) return quick;
  while (isspace(static_cast<unsigned char>(*s))) ++s;
  bool neg = *s == '-';
  if (*s == '-' || *s == '+') ++s;
  const unsigned long limit = neg ? 0ul - static_cast<unsigned long>(LONG_MIN) : LONG_MAX;
  const unsigned long tenth = limit / 10, last = limit % 10;
  unsigned long v = 0;
  for (; *s >= '0' && *s <= '9'; ++s) {
    unsigned d = static_cast<unsigned>(*s - '0');
    v = v > tenth || (v == tenth && d > last) ? limit : v * 10 + d;
  }
  return neg ? static_cast<long>(0ul - v) : static_cast<long>(v);
}

// The neighbour id a field names, its number less 1, as decimal text.  It is
// worked out on the digits themselves, as atol reads them, so that a number
// past a long's range is shown as written rather than overflowing.
void mat_idtext(const char *f, char *out, size_t size) {
  while (isspace(static_cast<unsigned char>(*f))) ++f;  // as atol skips them
  bool neg = *f == '-';
  if (*f == '-' || *f == '+') ++f;
  f += strspn(f, "0");
  std::string mag(f, strspn(f, "0123456789"));
  if (mag.empty()) {
    snprintf(out, size, "-1");
    return;
  }
  // -m - 1 is -(m + 1); m - 1 for m >= 1 stays positive or 0.
  int carry = neg ? 1 : -1;
  for (size_t k = mag.size(); k-- > 0 && carry;) {
    int d = mag[k] - '0' + carry;
    carry = d > 9 ? 1 : d < 0 ? -1 : 0;
    mag[k] = static_cast<char>('0' + (d + 10) % 10);
  }
  if (carry > 0) mag.insert(mag.begin(), '1');
  size_t lead = mag.find_first_not_of('0');
  mag = lead == std::string::npos ? "0" : mag.substr(lead);
  snprintf(out, size, "%s%s", neg ? "-" : "", mag.c_str());
}

}  // namespace

void mat_row1(long *count, long *nbrs) {
  if (mat_getline(1) == MAT_EOF) error("redmat: %s is empty", matfil);
  char *rest = buf;
  char *f = mat_tok(&rest, ", ");
  long c = f ? mat_num(f) : 0;
  if (c < 1 || c > MAXCITY) error("Number of cities (%ld) out of range 1 to %d", c, MAXCITY);
  char *w = mat_tok(&rest, "*, ");
  if (!w || strcasecmp(w, "cities") != 0)
    error("Expected \"cities\" but read \"%s\" in %s row 1", w ? w : "", matfil);
  char *k = mat_tok(&rest, " ");
  if (!k) error("redmat: neighbor count missing in %s row 1", matfil);
  *count = c;
  *nbrs = mat_num(k);
}

namespace {

// The City line of record i, after at most one empty line; its number.
long mat_cityline(int i) {
  int st = mat_getline(1);
  if (st == MAT_LINE && matlen == 1) st = mat_getline(1);
  if (st == MAT_EOF) error("redmat: %s ends before city %d", matfil, i + 1);
  strflat(buf);
  char *rest = buf;
  char *f = mat_tok(&rest, "*, ");
  if (!f || strcasecmp(f, "City") != 0)
    error("Expected \"City\" not \"%s\" in %s", f ? f : "", matfil);
  char *nf = mat_tok(&rest, "*, ");
  if (!nf) error("redmat: city number missing for city %d in %s", i + 1, matfil);
  long n = mat_num(nf);
  if (n != i + 1) {
    rsay("Warning: Unexpected city index (%ld) -- should be %d in %s", n, i + 1, matfil);
    balk();
  }
  return n;
}

// A further line of the list of city n, which must hold a field.
char *mat_nextline(long n) {
  int st = mat_getline(0);
  if (st == MAT_EOF) error("redmat: %s ends in the neighbor list of city %ld", matfil, n);
  if (st == MAT_LONG)
    error("redmat: input record too short or too long for city %ld in %s", n, matfil);
  char *rest = buf + strspn(buf, " ");
  if (!*rest) error("redmat: empty line in the neighbor list of city %ld in %s", n, matfil);
  return buf;
}

// One pair of the list: the neighbour id, and its distance on the same line.
void mat_pair(int i, int k, long n, char **rest) {
  char *f = mat_tok(rest, " ");
  if (!f) {
    *rest = mat_nextline(n);
    f = mat_tok(rest, " ");
  }
  long num = mat_num(f);  // range-checked before the 1 is taken off
  if (num < 1 || num > ncity) {
    char idtext[MATLINE + 2];
    mat_idtext(f, idtext, sizeof idtext);
    error("redmat: neighbor-city id %s out of range 0 to %d for city %ld", idtext, ncity - 1, n);
  }
  long id = num - 1;
  citz[i]->nz[k] = citz[id];
  char *d = mat_tok(rest, " ");
  if (!d) error("redmat: dist to neighbor city %ld not found for city %ld", id, n);
  long dist = mat_num(d);
  if (dist < INT16_MIN || dist > INT16_MAX)
    error("redmat: dist %ld to neighbor city %ld out of range for city %ld", dist, id, n);
  diz[i][k] = static_cast<int16_t>(dist);
}

}  // namespace

void mat_city(int i) {
  long n = mat_cityline(i);
  int st = mat_getline(0);
  if (st == MAT_EOF) {
    if (depth <= 0) return;  // nothing is missing: the list would be empty
    error("redmat: %s ends in the neighbor list of city %ld", matfil, n);
  }
  if (st == MAT_LONG || matlen < 2)
    error("redmat: input record too short or too long for city %ld in %s", n, matfil);
  char *rest = buf;
  for (int k = 0; k < depth; ++k) mat_pair(i, k, n, &rest);
}
