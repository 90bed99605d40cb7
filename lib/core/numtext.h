// numtext.h: whole numbers written into text without printf, for the files
// and console lines that hold thousands of them.  Each call writes at p and
// returns the end of what it wrote; nothing is terminated.
//   put_int(p, v)          as "%ld" writes v
//   put_intw(p, v, width)  as "%*ld" writes it: blanks before it up to width
// p must have room for the width or 20 characters, whichever is more.
#pragma once
#include <charconv>
#include <cstring>

inline char *put_int(char *p, long v) { return std::to_chars(p, p + 20, v).ptr; }

inline char *put_intw(char *p, long v, int width) {
  char digits[20];
  char *end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  int len = static_cast<int>(end - digits);
  for (; len < width; --width) *p++ = ' ';
  memcpy(p, digits, static_cast<size_t>(len));
  return p + len;
}
