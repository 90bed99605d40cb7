// render_term.cpp: the screen model shown on a terminal (SCR_TERM).
//
// Exported functions (render.h):
//   term_start_render(fd)  resets the mirror: the terminal's cursor is taken
//                  to stand at column 1 of the bottom row, in its default
//                  colours.  NO_COLOR (set and not empty) is read here.
//   term_render_stop()     puts the terminal's colours back to default if an
//                  operation was cut short after changing them, and parks
//                  the terminal's cursor on a fresh line below everything the
//                  screen holds, so the shell's prompt never lands on the
//                  program's output (the program may have left the cursor
//                  anywhere, e.g. at the top after resetting the window).
//                  Runs at exit by itself while this renderer is in use.
//                  A held console is released first.
//   term_render_suspend(), term_render_resume()  a stop and a continue
//                  while held: the holder's pause hooks.
//   scr_term_fd, scr_term_hold, scr_term_release, scr_term_held,
//                  scr_term_pause_hooks (console_term.h): while held, the callbacks below send
//                  nothing, so the mirror still tells where the terminal's
//                  cursor stood when the hold began; the display that held
//                  the console must put the cursor back there (the alternate
//                  screen does).  The release then sends what the console
//                  would have sent meanwhile, in short: the scrolls of the
//                  whole screen as line feeds on the bottom row, then every
//                  cell that differs from the screen as it was at the hold.
//
// The output stays in the terminal's scroll-back: no alternate screen and no
// full-screen clear.  The cursor is mirrored with relative moves only (CR,
// CUU, CUD, CUF, CUB) from where the terminal's cursor is known to be; after a
// write in column 80 its column is not known (terminals differ in how they
// wrap) and the next move starts with a CR.  A scroll of the whole screen is
// a line feed on the bottom row, so the scrolled-off line goes to the
// scroll-back; a smaller window is redrawn in place.  Rewritten cells are
// redrawn in place.  Attribute 07h is the terminal's default colours.  With
// NO_COLOR a cell with any background shows in reverse video and all other
// cells plainly; otherwise a highlighted cell (70h, plain text reversed)
// shows in reverse video, so it stands out on light and dark terminals
// alike, and any other attribute maps to the 16 ANSI colours (foreground
// 30-37 or 90-97 unless light grey, background 40-47 unless black).  Every operation ends in the
// default colours (SGR 0).  Clearing to the right edge of the screen is ESC [ K.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "render.h"
#include "screen.h"
#include "sys.h"

namespace {
constexpr uint8_t PLAIN = 0x07;
// The reverse of the plain attribute: what highlighting makes of plain text.
constexpr uint8_t REVERSED = 0x70;
const int ansi_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int out_fd = 1;
bool nocolor = false;
int tcol = 1, trow = SCR_ROWS;  // terminal cursor; tcol 0: column unknown
uint8_t tstyle = PLAIN;         // the style the terminal is in
uint8_t flushed_style = PLAIN;
char pend[8192];
size_t npend = 0;
bool held = false;
void (*give_back)(int fd) = nullptr;
void (*volatile pause_leave)(int fd) = nullptr;  // a stop while held
void (*volatile pause_enter)(int fd) = nullptr;  // the continue after it
scr_cell at_hold[SCR_ROWS][SCR_COLS];            // the screen as the terminal shows it
int held_scrolls = 0;                            // whole-screen scrolls since the hold

void flush() {
  size_t done = 0;
  while (done < npend) {
    ssize_t k = sys.write(out_fd, pend + done, npend - done);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) break;
    done += static_cast<size_t>(k);
  }
  npend = 0;
  flushed_style = tstyle;
}

void emit(const char *s, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (npend == sizeof pend) flush();
    pend[npend++] = s[i];
  }
}

void emits(const char *s) {
  size_t n = 0;
  while (s[n]) ++n;
  emit(s, n);
}

void csi(int n, char final) {
  char b[16];
  int k = snprintf(b, sizeof b, "\x1b[%d%c", n, final);
  emit(b, static_cast<size_t>(k));
}

void move_to(int col, int row) {
  if (row < trow) csi(trow - row, 'A');
  if (row > trow) csi(row - trow, 'B');
  trow = row;
  if (col == tcol) return;
  if (col == 1 || tcol == 0) {
    emits("\r");
    tcol = 1;
  }
  if (col > tcol) csi(col - tcol, 'C');
  if (col < tcol) csi(tcol - col, 'D');
  tcol = col;
}

// Attributes that look alike on this terminal share one style.
uint8_t style_of(uint8_t attr) {
  if (nocolor) return (attr & 0x70) ? REVERSED : PLAIN;
  return attr & 0x7F;
}

void set_style(uint8_t attr) {
  uint8_t s = style_of(attr);
  if (s == tstyle) return;
  char b[24];
  int k;
  if (s == PLAIN) {
    k = snprintf(b, sizeof b, "\x1b[0m");
  } else if (nocolor || s == REVERSED) {
    k = snprintf(b, sizeof b, "\x1b[%s7m", tstyle == PLAIN ? "" : "0;");
  } else {
    int fg = s & 0x0F, bg = (s >> 4) & 7;
    k = snprintf(b, sizeof b, "\x1b[%s", tstyle == PLAIN ? "" : "0;");
    if (fg != 7) k += snprintf(b + k, sizeof b - k, "%d", (fg & 8 ? 90 : 30) + ansi_of_pc[fg & 7]);
    if (fg != 7 && bg != 0) b[k++] = ';';
    if (bg != 0) k += snprintf(b + k, sizeof b - k, "%d", 40 + ansi_of_pc[bg]);
    b[k++] = 'm';
  }
  emit(b, static_cast<size_t>(k));
  tstyle = s;
}

// A two-cell character covers its tail cell: the tail is drawn by drawing
// the character again, and the terminal's cursor goes on past both.
void draw(int col, int row) {
  scr_cell c = scr_getcell(col, row);
  if (c.uc == SCR_WIDE_TAIL && col > 1) {
    draw(col - 1, row);
    return;
  }
  bool wide = col < SCR_COLS && scr_getcell(col + 1, row).uc == SCR_WIDE_TAIL;
  if (c.uc == SCR_WIDE_TAIL) c = {' ', c.attr, 0};
  move_to(col, row);
  set_style(c.attr);
  char u[4];
  emit(u, static_cast<size_t>(cell_utf8(c, u)));
  int next = col + (wide ? 2 : 1);
  tcol = next > SCR_COLS ? 0 : next;
}

void on_text(int col, int row) {
  if (!held) draw(col, row);
}
void on_cell(int col, int row) {
  if (!held) draw(col, row);
}
void on_run(int col, int row, const char *, int n) {
  if (held) return;
  for (int c = col; c < col + n; ++c) draw(c, row);
}
void on_linefeed() {}
void on_backspace() {}
void on_after() {}
void on_line_end() {}  // the wrap already shows it

bool whole_screen(int left, int top, int right, int bottom) {
  return left == 1 && top == 1 && right == SCR_COLS && bottom == SCR_ROWS;
}

void on_scroll(int left, int top, int right, int bottom) {
  if (held) {
    if (whole_screen(left, top, right, bottom)) ++held_scrolls;
    return;
  }
  if (whole_screen(left, top, right, bottom)) {
    move_to(tcol == 0 ? 1 : tcol, SCR_ROWS);
    set_style(PLAIN);
    emits("\n");
    tcol = 0;
    for (int c = 1; c <= SCR_COLS; ++c) {
      scr_cell k = scr_getcell(c, SCR_ROWS);
      if (k.ch != ' ' || style_of(k.attr) != PLAIN) draw(c, SCR_ROWS);
    }
    return;
  }
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) draw(c, r);
}

void on_clear(int left, int row, int right) {
  if (held) return;
  move_to(left, row);
  set_style(scr_getcell(left, row).attr);
  if (right == SCR_COLS) {
    emits("\x1b[K");
    return;
  }
  for (int c = left; c <= right; ++c) emits(" ");
  tcol = right + 1;
}

void on_sync() {
  if (held) return;
  move_to(scr_col(), scr_row());
  set_style(PLAIN);
  flush();
}

const scr_renderer term = {on_text, on_linefeed, on_backspace, on_after,    on_scroll,
                           on_cell, on_clear,    on_sync,      on_line_end, on_run};

// The lowest row holding anything visible, 0 when the screen is blank.
int lowest_used_row() {
  for (int r = SCR_ROWS; r >= 1; --r)
    for (int c = 1; c <= SCR_COLS; ++c) {
      scr_cell k = scr_getcell(c, r);
      if (k.ch != ' ' || style_of(k.attr) != PLAIN) return r;
    }
  return 0;
}

void park() {
  if (scr_current_renderer() != &term) return;
  set_style(PLAIN);
  int r = lowest_used_row();
  if (r < scr_row()) r = scr_row() - (scr_col() == 1 ? 1 : 0);
  if (r < SCR_ROWS) {
    move_to(1, r + 1);
  } else {
    move_to(1, SCR_ROWS);
    emits("\n");
  }
  flush();
}

void park_at_exit() { term_render_stop(); }
}  // namespace

const scr_renderer *term_start_render(int fd) {
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    atexit(park_at_exit);
  }
  out_fd = fd;
  const char *nc = sys.getenv("NO_COLOR");
  nocolor = nc && *nc;
  tcol = 1;
  trow = SCR_ROWS;
  tstyle = flushed_style = PLAIN;
  npend = 0;
  held = false;
  give_back = nullptr;
  pause_leave = nullptr;
  pause_enter = nullptr;
  return &term;
}

int scr_term_fd() { return scr_current_renderer() == &term ? out_fd : -1; }

void scr_term_hold(void (*fn)(int fd)) {
  if (scr_current_renderer() != &term || held) return;
  on_sync();
  give_back = fn;
  held = true;
  held_scrolls = 0;
  for (int r = 1; r <= SCR_ROWS; ++r)
    for (int c = 1; c <= SCR_COLS; ++c) at_hold[r - 1][c - 1] = scr_getcell(c, r);
}

bool scr_term_held() { return held; }

void scr_term_pause_hooks(void (*leave)(int fd), void (*enter)(int fd)) {
  pause_leave = leave;
  pause_enter = enter;
}

void term_render_suspend() {
  if (held && pause_leave) pause_leave(out_fd);
}

void term_render_resume() {
  if (held && pause_enter) pause_enter(out_fd);
}

void scr_term_release() {
  if (!held) return;
  void (*fn)(int) = give_back;
  give_back = nullptr;
  pause_leave = nullptr;
  pause_enter = nullptr;
  fn(out_fd);
  held = false;
  // The scrolls first, as the console sends them, so that the lines they
  // push off the top go to the scroll-back; what the terminal then shows is
  // the old screen moved up, blank rows below.
  int k = held_scrolls < SCR_ROWS ? held_scrolls : SCR_ROWS;
  if (k > 0) {
    move_to(tcol == 0 ? 1 : tcol, SCR_ROWS);
    set_style(PLAIN);
    for (int i = 0; i < k; ++i) emits("\n");
    tcol = 0;
  }
  for (int r = 1; r <= SCR_ROWS; ++r)
    for (int c = 1; c <= SCR_COLS; ++c) {
      scr_cell was = r + k <= SCR_ROWS ? at_hold[r + k - 1][c - 1] : scr_cell{' ', PLAIN, 0};
      scr_cell now = scr_getcell(c, r);
      if (now.ch != was.ch || now.uc != was.uc || style_of(now.attr) != style_of(was.attr))
        draw(c, r);
    }
  on_sync();
}

void term_render_stop() {
  scr_term_release();
  if (flushed_style != PLAIN) {
    sys.write(out_fd, "\x1b[0m", 4);
    flushed_style = PLAIN;
  }
  static bool parked = false;
  if (parked) return;
  parked = true;
  park();
}
