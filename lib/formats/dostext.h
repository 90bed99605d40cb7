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
// A DOS text read in large reads and handed out a character at a time, as
// dos_getc would from a stream, without the stream's cost per character: a
// set's file comes in one read.  dos_open gives false when the file cannot
// be opened; the reader then is closed.
struct dos_reader {
  int fd = -1;
  char *buf = nullptr;
  size_t pos = 0, len = 0;
  bool end = true;  // the end of the file or a 1Ah was met
};
bool dos_open(dos_reader *r, const char *path);
void dos_close(dos_reader *r);
bool dos_fill(dos_reader *r);  // false at the end of the file
// The next character, EOF at the end of the text (a 1Ah ends it).
inline int dos_next(dos_reader *r) {
  if (r->pos == r->len && (r->end || !dos_fill(r))) return EOF;
  int ch = static_cast<unsigned char>(r->buf[r->pos]);
  if (ch == 0x1a) {
    r->end = true;
    r->len = r->pos;
    return EOF;
  }
  ++r->pos;
  return ch;
}
// The character dos_next gave last goes back (once, and never an EOF).
inline void dos_back(dos_reader *r) { --r->pos; }

// One read of at most size-1 characters into line, through the line's end:
// CR LF and LF alike give "\n" (a CR alone is kept).  Returns the length,
// 0 at the end of the text.
int dos_getline(FILE *f, char *line, int size);
