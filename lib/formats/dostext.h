// dostext.h: text files as the DOS programs sharing the directory write and
// read them: CR LF line ends, and an end-of-file mark (1Ah) that ends the
// text wherever it stands.
#pragma once
#include <cstdarg>
#include <cstdio>

// Formats like fprintf (no length limit) and writes the text to f with every
// line feed written as CR LF.  Return the bytes written, or -1 when the text
// cannot be formatted or written.
int dosfprintf(FILE *f, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
int vdosfprintf(FILE *f, const char *fmt, va_list ap) __attribute__((format(printf, 2, 0)));

// The next character of a DOS text: EOF at the end of the file or at a 1Ah,
// which stays unread, so that every later read ends there too.
int dos_getc(FILE *f);
// One read of at most size-1 characters into line, through the line's end:
// CR LF and LF alike give "\n" (a CR alone is kept).  Returns the length,
// 0 at the end of the text.
int dos_getline(FILE *f, char *line, int size);
