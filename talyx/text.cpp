// text.cpp: text lines as the DOS programs that share these files write them.
//
// Exported functions:
//   txt_printf(f, fmt, ...): formats like fprintf and writes the text to f
//     with every line feed written as CR LF.  Returns the bytes written, or
//     -1 when the text cannot be formatted or written.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "talyx.h"

static int txt_put(FILE *f, const char *s, int n) {
  int out = 0;
  for (int k = 0; k < n; ++k) {
    if (s[k] == '\n') {
      if (fputc('\r', f) == EOF) return -1;
      ++out;
    }
    if (fputc(s[k], f) == EOF) return -1;
    ++out;
  }
  return out;
}

int txt_printf(FILE *f, const char *fmt, ...) {
  char small[256];
  va_list ap;
  va_start(ap, fmt);
  int n = vsnprintf(small, sizeof small, fmt, ap);
  va_end(ap);
  if (n < 0) return -1;
  if (size_t(n) < sizeof small) return txt_put(f, small, n);
  char *big = static_cast<char *>(malloc(size_t(n) + 1));
  if (!big) return -1;
  va_start(ap, fmt);
  vsnprintf(big, size_t(n) + 1, fmt, ap);
  va_end(ap);
  int out = txt_put(f, big, n);
  free(big);
  return out;
}
