// strint.cpp: a list of whole numbers and ranges, such as 1,3-5;8.
//
// Exported functions:
//  strint(buf, az, limit)  stores the numbers of buf in az, at most limit of
//      them, and returns how many were stored.  Numbers are separated by
//      blanks, commas, semicolons or line feeds; a range a-b (blanks allowed
//      around the '-') stands for a, a+1, ... b, or counting down when a > b.
//      A '-' at the start of the text or with no number before it is a minus
//      sign (1,-5 gives 1 and -5); a range with no number after its '-' is
//      its first number alone (3-x gives 3, then 0 for the word x, as any
//      word that is not a number gives 0).  A range's first number takes in
//      the character the digits are joined to (x3-5 reads x3, that is 0, to
//      5).  Values are 16 bits.  buf is changed: ranges become blanks,
//      separators string ends.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core.h"

namespace {

bool sint_digit(char c) { return isdigit(static_cast<unsigned char>(c)) != 0; }

int sint_value(const char *s) {
  return static_cast<int16_t>(static_cast<int32_t>(strtol(s, nullptr, 10)));
}

// The value of the text [from, to) alone: a conversion never reads on into
// the text that follows.
int sint_value_in(char *from, char *to) {
  char keep = *to;
  *to = '\0';
  int v = sint_value(from);
  *to = keep;
  return v;
}

void sint_store(int *az, int *n, int limit, int value) {
  if (*n < limit) az[(*n)++] = value;
}

// Store the numbers of [from, to), cut at the separators, which become string
// ends.
void sint_tokens(char *from, char *to, int *az, int *n, int limit) {
  for (char *p = from; p < to; ++p)
    if (strchr(" ,;\n", *p) && *p) *p = '\0';
  for (char *p = from; p < to;) {
    if (*p == '\0') {
      ++p;
      continue;
    }
    char *end = p + strnlen(p, static_cast<size_t>(to - p));
    sint_store(az, n, limit, sint_value_in(p, end));
    p = end;
  }
}

void sint_range(int first, int last, int *az, int *n, int limit) {
  int step = first <= last ? 1 : -1;
  for (int v = first; *n < limit; v += step) {
    sint_store(az, n, limit, v);
    if (v == last) break;
  }
}

}  // namespace

int strint(char *buf, int *az, int limit) {
  int n = 0;
  char *rest = buf;
  for (;;) {
    char *dash = strchr(rest, '-');
    if (!dash || dash == rest || dash[1] == '\0') break;
    // The first number: digits, then blanks, back from the '-'.
    char *e1 = dash;
    while (e1 > rest && e1[-1] == ' ') --e1;
    char *s1 = e1;
    while (s1 > rest && sint_digit(s1[-1])) --s1;
    char *start = s1 > rest ? s1 - 1 : s1;  // the separator before it belongs to the range
    // A character there that is no separator is part of the first number's
    // word, as in x3 or +3.
    char *t1 = start < s1 && !strchr(" ,;\n", *start) ? start : s1;
    // The second number: blanks, then digits, on from the '-'.
    char *s2 = dash + 1;
    while (*s2 == ' ') ++s2;
    char *e2 = s2;
    while (sint_digit(*e2)) ++e2;
    int first = t1 < e1 ? sint_value_in(t1, e1) : 0;
    int last = s2 < e2 ? sint_value_in(s2, e2) : 0;
    sint_tokens(rest, start, az, &n, limit);
    if (t1 < e1 && s2 < e2)
      sint_range(first, last, az, &n, limit);
    else if (t1 < e1)
      sint_store(az, &n, limit, first);
    else if (s2 < e2)
      sint_store(az, &n, limit, static_cast<int16_t>(-last));
    memset(start, ' ', static_cast<size_t>(e2 - start));
    rest = start;
  }
  sint_tokens(rest, rest + strlen(rest), az, &n, limit);
  return n;
}
