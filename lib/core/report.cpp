// report.cpp: fatal and highlighted reports, status messages and pauses.
//
// Exported functions:
//  error(fmt, ...)   formats at most 99 characters (longer text is cut), drops
//                    one trailing line feed and shows the text on a line of
//                    its own, highlighted as " text " when the formatted text
//                    is shorter than 79 characters, else plain between blank
//                    lines; exit status 2.
//  errorg(fmt, ...)  as error, but formats at most 79 characters, leaves
//                    graphics mode first (800 ms pause) and always
//                    highlights; exit status 2.
//  graceful(code)    leaves graphics mode if it is on (whole-screen text
//                    window, white on black, 800 ms pause); ends the program
//                    with code unless it is 0.  Also the Ctrl-C handler.
//  message(msg, pause)  a status line: in graphics on the message line at
//                    the bottom of the screen, in text mode on the console
//                    (text mode never waits).  At most 79 characters shown;
//                    a pause without "press" or "more" in the text adds
//                    "  --More--".  Returns the key read, or 0; Ctrl-C at the
//                    pause ends the program with status 1.
//  balk()            "--More--" on row 25 and a key (in graphics mode on the
//                    message line, cleared after the key); Ctrl-C ends with
//                    status 0, leaving graphics mode first.  With nopause
//                    it waits for nothing: only the line end before it in
//                    text mode, nothing in graphics mode; returns 0.
//                    (nopause also keeps message from pausing and the
//                    graphics endings from waiting 800 ms.)
//  rsay(fmt, ...)    a highlighted notice, at most 99 characters.
//  sysreason(name)   "name: strerror(errno)" on standard error, after the
//                    console's text so far.
//  revattr(count)    reverses the attributes of count cells from the cursor
//                    through the video BIOS; the cursor ends after them.
//  revsattr(attr)    attr with foreground and background colours exchanged.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "conio.h"
#include "core.h"
#include "display.h"
#include "dos.h"
#include "screen.h"

namespace {

// Remove one trailing line feed.
void rep_droplf(char *text) {
  size_t n = strlen(text);
  if (n > 0 && text[n - 1] == '\n') text[n - 1] = '\0';
}

// Write " text " at the cursor through the console and reverse the cells
// written.  A text that runs into the window's right edge wraps onto the
// next line, so the cells are found from the count written rather than from
// the cursor's column alone; a text holding line controls is reversed on the
// cursor's row only, from x1 to the cursor.
void rep_highlight(const char *text) {
  int left, top, right, bottom;
  scr_getwindow(&left, &top, &right, &bottom);
  int width = right - left + 1;
  int x1 = wherex();
  cprintf(" %s ", text);
  int x2 = wherex(), y2 = wherey();
  if (strpbrk(text, "\r\n\b\a")) {
    if (x2 > x1) {
      gotoxy(x1, y2);
      revattr(x2 - x1);
    }
    return;
  }
  int cells = static_cast<int>(scr_cells(text, strlen(text))) + 2;
  int end = x1 - 1 + cells;  // cells from the row's start to the text's end
  // Lines the cursor went down (scrolling keeps it on the bottom row, so the
  // text's first row is counted back from it); a cursor that waits on the
  // last column after filling it has not gone down yet.
  int lines = (x2 == end % width + 1) ? end / width : (end - 1) / width;
  int row = y2 - lines;
  int col = x1;
  while (cells > 0 && row <= y2) {
    int run = width - col + 1;
    if (run > cells) run = cells;
    if (row >= 1) {
      gotoxy(col, row);
      revattr(run);
    }
    cells -= run;
    col = 1;
    ++row;
  }
  gotoxy(x2, y2);
}

// The closing lines of a highlighted report.
void rep_close() {
  cprintf("\r\n");
  clreol();
  cprintf("\r\n");
}

}  // namespace

void error(const char *fmt, ...) {
  char text[100];
  va_list ap;
  va_start(ap, fmt);
  int n = vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  rep_droplf(text);
  clreol();
  cprintf("\r\n");
  if (n >= 79) {
    printf("\n%s\n", text);
  } else {
    rep_highlight(text);
    rep_close();
  }
  exit(2);
}

void errorg(const char *fmt, ...) {
  char text[80];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  if (display_gfx) {
    display_gfx->close();
    if (!nopause) delay(800);
  }
  textbackground(0);
  textcolor(15);
  normvideo();
  rep_droplf(text);
  clreol();
  cprintf("\r\n");
  rep_highlight(text);
  rep_close();
  exit(2);
}

void graceful(int exitcode) {
  if (display_gfx) {
    display_gfx->close();
    window(1, 1, 80, 25);
    textbackground(0);
    textcolor(15);
    if (!nopause) delay(800);
  }
  if (exitcode != 0) exit(exitcode);
}

int message(const char *msg, int pause) {
  // A text program links no graphics: the message line is drawn through the
  // hooks the graphics screen sets while it is on.
  const display_hooks *graphics = display_gfx;
  if (!graphics || nopause) pause = 0;
  char text[120];
  snprintf(text, sizeof text, "%s", msg);
  if (pause && !stristr(text, "press") && !stristr(text, "more")) {
    size_t n = strlen(text);
    snprintf(text + n, sizeof text - n, "  --More--");
  }
  text[79] = '\0';
  if (graphics) {
    graphics->msgline(0, maxy - 10, maxx, maxy, text);
  } else {
    gotoxy(1, wherey());
    clreol();
    printf("%s\n", text);
  }
  int key = 0;
  if (pause) {
    key_discard();
    if (graphics) graphics->present();
    key = getch();
  }
  if (key == 3) graceful(1);
  if (graphics && pause) graphics->msgline(0, maxy - 10, maxx, maxy, "");
  return key;
}

namespace {

// While graphics mode is on the text screen is hidden behind the picture,
// so the pause shows on the message line, where the user is looking.
int balk_graphics() {
  message("--More--", 0);
  key_discard();
  int key = getch();
  // message has left the colour white already, so clearing costs nothing.
  display_gfx->msgline(0, maxy - 10, maxx, maxy, "");
  if (key == 3) {
    graceful(0);
    exit(0);
  }
  return key;
}

}  // namespace

int balk() {
  if (display_gfx && nopause) return 0;
  if (display_gfx) return balk_graphics();
  printf("\n");
  fflush(stdout);
  if (nopause) return 0;
  int row = wherey();
  gotoxy(1, 25);
  clreol();
  printf("--More--");
  fflush(stdout);
  key_discard();
  int key = getch();
  gotoxy(1, 25);
  clreol();
  if (key == 3) {
    puts("");
    exit(0);
  }
  gotoxy(1, row);
  return key;
}

void rsay(const char *fmt, ...) {
  char text[100];
  va_list ap;
  va_start(ap, fmt);
  int n = vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  rep_droplf(text);
  char *t = text;
  if (t[0] == '\n') {
    cprintf("\r\n");
    ++t;
  }
  if (n >= 79) {
    printf("\n%s\n", t);
    return;
  }
  cprintf("\r\n");
  rep_highlight(t);
  rep_close();
}

void sysreason(const char *name) {
  int why = errno;
  scr_flush();
  fprintf(stderr, "%s: %s\n", name, strerror(why));
}

void revattr(int count) {
  REGS r = {};
  r.h.ah = 0x03;
  r.h.bh = 0;
  int86(0x10, &r, &r);
  int row = r.h.dh + 1, col = r.h.dl + 1;
  // The BIOS counts from the screen's corner, gotoxy from the window's.
  int left, top, right, bottom;
  scr_getwindow(&left, &top, &right, &bottom);
  for (int i = 0; i < count; ++i) {
    r = {};
    r.h.ah = 0x08;
    r.h.bh = 0;
    int86(0x10, &r, &r);
    int ch = r.h.al, attr = r.h.ah;
    r = {};
    r.h.ah = 0x09;
    r.h.al = static_cast<uint8_t>(ch);
    r.h.bh = 0;
    r.h.bl = static_cast<uint8_t>(revsattr(attr));
    r.x.cx = 1;
    int86(0x10, &r, &r);
    ++col;
    gotoxy(col - left + 1, row - top + 1);
  }
}

int revsattr(int attr) {
  return ((attr >> 4) & 7) | ((attr << 4) & 0x70) | (attr & 0x80) | (attr & 0x08);
}
