// capout.cpp: every byte of a capture goes through here, so that a full disk
// or a failing device ends the program instead of leaving a silently short
// file.
//
// Exported functions:
//   cap_write(data, n), cap_byte(b), cap_printf(fmt, ...): write to fcap;
//     a failed write ends the program through errorg("Unable to write %s")
//     with the capture file's name (exit status 2).
//   cap_keytest(): when a key has been pressed, leave graphics mode and end
//     the program with "Program terminated by keystroke" (exit status 2).
//     The key is not read.  The rows already written stay in the file.
#include <cstdarg>

#include "capp.h"
#include "conio.h"
#include "core.h"

void cap_write(const void *data, size_t n) {
  if (n && fwrite(data, 1, n, fcap) != n) errorg("Unable to write %s", capname);
}

void cap_byte(int b) {
  unsigned char c = static_cast<unsigned char>(b);
  cap_write(&c, 1);
}

void cap_printf(const char *fmt, ...) {
  char text[40];
  va_list ap;
  va_start(ap, fmt);
  int n = vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  if (n > 0)
    cap_write(text,
              static_cast<size_t>(n) < sizeof text ? static_cast<size_t>(n) : sizeof text - 1);
}

void cap_keytest() {
  if (!kbhit()) return;
  graceful(0);
  error("Program terminated by keystroke");
}
