// conio.cpp: the console library over the screen model, and standard output
// routed into the same model.
//
// Exported functions (conio.h):
//   con_init()           once per run: the renderer (terminal when standard
//                        output is one that takes cursor moves, plain
//                        transcript otherwise, TERM=dumb among them), the
//                        terminal's key mode, standard output routed, the
//                        fatal signals caught (term.cpp).  Every
//                        console call runs it on first use.
//   con_reset(mode, fd)  scr_reset, then standard output routed into the
//                        model: an unbuffered stream replaces stdout, whose
//                        every '\n' reaches the model as CR LF, as DOS
//                        text-mode output does (once per run).  Standard
//                        error stays as is.
//   gotoxy, wherex, wherey   window-relative 1-based cursor; gotoxy outside
//                        the window is ignored.
//   clreol, clrscr       clear to the window's right edge / the whole window
//                        (cursor to its top left), with the current attribute.
//   cprintf, vcprintf, cputs, putch   straight into the model; '\n' is a bare
//                        line feed, as on the PC console.  cprintf returns the
//                        count written, cputs the last character, putch ch.
//   window               ignored unless it lies on the screen; homes the cursor.
//   textattr, textcolor, textbackground, normvideo   the current attribute;
//                        textcolor keeps the blink bit of its argument.
#include "conio.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "render.h"
#include "screen.h"
#include "sys.h"
#include "term.h"

namespace {
bool started = false;
FILE *routed = nullptr;

ssize_t cookie_write(void *, const char *buf, size_t n) {
  size_t run = 0;
  for (size_t i = 0; i < n; ++i) {
    if (buf[i] != '\n') continue;
    scr_write(buf + run, i - run);
    scr_write("\r\n", 2);
    run = i + 1;
  }
  scr_write(buf + run, n - run);
  return static_cast<ssize_t>(n);
}

// Replaces stdout with an unbuffered stream whose every '\n' reaches the
// model as CR LF, as DOS text-mode output does; idempotent.  Standard error
// stays as is.
void con_route_stdout() {
  if (routed) return;
  cookie_io_functions_t io = {nullptr, cookie_write, nullptr, nullptr};
  FILE *f = fopencookie(nullptr, "w", io);
  if (!f) return;
  setvbuf(f, nullptr, _IONBF, 0);
  fflush(stdout);
  routed = f;
  stdout = f;
}
}  // namespace

void con_reset(scr_mode mode, int fd) {
  scr_reset(mode, fd);
  con_route_stdout();
}

void con_init() {
  if (started) return;
  started = true;
  if (!scr_started()) con_reset(sys.isatty(1) && term_capable() ? SCR_TERM : SCR_PLAIN, 1);
  con_route_stdout();
  term_start();
  term_catch_signals();
}

void gotoxy(int x, int y) {
  con_init();
  int l, t, r, b;
  scr_getwindow(&l, &t, &r, &b);
  if (x < 1 || y < 1 || x > r - l + 1 || y > b - t + 1) return;
  scr_setcursor(l + x - 1, t + y - 1);
}

int wherex() {
  con_init();
  int l, t, r, b;
  scr_getwindow(&l, &t, &r, &b);
  return scr_col() - l + 1;
}

int wherey() {
  con_init();
  int l, t, r, b;
  scr_getwindow(&l, &t, &r, &b);
  return scr_row() - t + 1;
}

void clreol() {
  con_init();
  scr_clreol();
}

void clrscr() {
  con_init();
  scr_clrwin();
}

int vcprintf(const char *fmt, va_list ap) {
  con_init();
  char small[512];
  va_list ap2;
  va_copy(ap2, ap);
  int n = vsnprintf(small, sizeof small, fmt, ap);
  if (n < 0) {
    va_end(ap2);
    return n;
  }
  if (static_cast<size_t>(n) < sizeof small) {
    scr_write(small, static_cast<size_t>(n));
  } else {
    std::vector<char> big(static_cast<size_t>(n) + 1);
    vsnprintf(big.data(), big.size(), fmt, ap2);
    scr_write(big.data(), static_cast<size_t>(n));
  }
  va_end(ap2);
  return n;
}

int cprintf(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = vcprintf(fmt, ap);
  va_end(ap);
  return n;
}

int cputs(const char *s) {
  con_init();
  size_t n = 0;
  while (s[n]) ++n;
  scr_write(s, n);
  return n ? static_cast<unsigned char>(s[n - 1]) : 0;
}

int putch(int ch) {
  con_init();
  char c = static_cast<char>(ch);
  scr_write(&c, 1);
  return ch & 0xFF;
}

void window(int left, int top, int right, int bottom) {
  con_init();
  scr_window(left, top, right, bottom);
}

void textattr(int attr) { scr_setattr(static_cast<uint8_t>(attr)); }

void textcolor(int color) {
  scr_setattr(static_cast<uint8_t>((scr_attr() & 0x70) | (color & 0x8F)));
}

void textbackground(int color) {
  scr_setattr(static_cast<uint8_t>((scr_attr() & 0x8F) | ((color & 0x07) << 4)));
}

void normvideo() { scr_setattr(0x07); }
