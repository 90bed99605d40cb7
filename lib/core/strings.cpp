// strings.cpp: small string routines.
//
// Exported functions:
//  strflat(s)         removes every trailing character outside '!'..'~'
//                     (blanks, controls, 7Fh, 80h and up); the new length.
//  strpad(str, n)     cuts str to n characters or pads it with blanks to n;
//                     returns str, which must have room for n + 1 bytes.
//  lastch(s)          the last character of s, or s itself when empty.
//  crep(ch, count)    prints ch count times and a line feed.
//  stristr(full, partial)  the first place in full where partial stands,
//                     without regard to case; null when none.  An empty
//                     partial matches at the start.
//  cpcomp(a, b)       strcmp of the strings two string-array elements point
//                     to; the qsort comparison of file lists.
#include <cstdio>
#include <cstring>

#include "core.h"

namespace {

int str_lower(int c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

}  // namespace

int strflat(char *s) {
  size_t n = strlen(s);
  while (n > 0) {
    unsigned char c = static_cast<unsigned char>(s[n - 1]);
    if (c >= '!' && c <= '~') break;
    --n;
  }
  s[n] = '\0';
  return static_cast<int>(n);
}

char *strpad(char *str, int newlen) {
  if (newlen < 0) newlen = 0;
  size_t n = strlen(str), want = static_cast<size_t>(newlen);
  if (n > want) {
    str[want] = '\0';
  } else {
    memset(str + n, ' ', want - n);
    str[want] = '\0';
  }
  return str;
}

char *lastch(char *s) {
  size_t n = strlen(s);
  return n ? s + n - 1 : s;
}

void crep(int ch, int count) {
  for (int i = 0; i < count; ++i) putchar(ch);
  putchar('\n');
}

const char *stristr(const char *full, const char *partial) {
  size_t lf = strlen(full), lp = strlen(partial);
  for (size_t i = 0; i + lp <= lf; ++i) {
    size_t k = 0;
    while (k < lp && str_lower(static_cast<unsigned char>(full[i + k])) ==
                         str_lower(static_cast<unsigned char>(partial[k])))
      ++k;
    if (k == lp) return full + i;
  }
  return nullptr;
}

int cpcomp(const void *a, const void *b) {
  return strcmp(*static_cast<char *const *>(a), *static_cast<char *const *>(b));
}
