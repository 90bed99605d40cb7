// dostext.h: text files as the DOS programs sharing the directory write and
// read them: CR LF line ends, and an end-of-file mark (1Ah) that ends the
// text wherever it stands.
#pragma once
#include <cstdarg>
#include <cstdio>
#include <memory>

// Formats like fprintf (no length limit) and writes the text to f with every
// line feed written as CR LF.  Return the bytes written, or -1 when the text
// cannot be formatted or written.
int dosfprintf(FILE *f, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
int vdosfprintf(FILE *f, const char *fmt, va_list ap) __attribute__((format(printf, 2, 0)));

// The next character of a DOS text: EOF at the end of the file or at a 1Ah,
// which stays unread, so that every later read ends there too.
int dos_getc(FILE *f);
// The whole file at path in *text, read in one read where the file lets it
// (the .MAT is parsed where it lies, mat.h); false when it cannot be
// opened or does not fit in memory (errno tells which).  A failed read ends the text there, as it
// ends a stream's, and sets *cut where it is given.
struct dos_file {
  std::unique_ptr<char[]> bytes;  // not cleared before the read fills it
  size_t size = 0;
};
bool dos_slurp(const char *path, dos_file *text, bool *cut = nullptr);

// One read of at most size-1 characters into line, through the line's end:
// CR LF and LF alike give "\n" (a CR alone is kept).  Returns the length,
// 0 at the end of the text.
int dos_getline(FILE *f, char *line, int size);
