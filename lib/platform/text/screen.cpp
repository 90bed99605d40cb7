// screen.cpp: the 80 x 25 text screen model and its renderer.
//
// Exported functions (screen.h):
//   scr_reset(mode, fd)  blank screen, attribute 07h, cursor at column 1 of
//                        row 25, whole-screen window; chooses the renderer and
//                        routes standard output into the model.
//   scr_captured, scr_capture_clear   the in-memory transcript (SCR_CAPTURE).
//   scr_write(text, n)   text at the cursor: CR to the window's left edge, LF
//                        one row down in the same column (scrolling the window
//                        on its bottom row), BS one cell left but not past the
//                        window's edge, BEL ignored, TAB blanks up to the next
//                        multiple of 8 columns as the DOS console expands it;
//                        any other byte is a character, wrapping at the
//                        window's right edge.  Unless the locale names
//                        another code set, a run of bytes 80h and up that
//                        is wholly UTF-8 of characters one or two cells
//                        wide gives one cell per character, or two for a
//                        wide one (日本.MAT), shown as itself (file names
//                        are UTF-8 on Linux); a wide character that would
//                        stand in the window's last column moves to the
//                        next line, a blank left behind.
//                        scr_putcell keeps it while the same CP437 code is
//                        rewritten there.
//   scr_cells(text, n)   the cells scr_write would fill with the text.
//   scr_line_filled      a line that filled its row ends there in the transcript.
//   scr_setcursor, scr_col, scr_row   absolute 1-based cursor; positions off
//                        the screen are ignored.
//   scr_getcell, scr_putcell          cells; off-screen reads give a blank,
//                        off-screen writes are ignored.
//   scr_clreol, scr_clrwin, scr_window, scr_getwindow, scr_setattr, scr_attr.
//   scr_mono             1 when the emulated adapter is monochrome (mode 7).
//   scr_flush            everything written so far reaches the renderer's
//                        descriptor now.
//
// The end of each operation is handed to the renderer (its sync, which
// writes out what it holds) at once only for the in-memory transcript of the
// tests.  A plain transcript is written when scr_flush is called (every key
// wait, a delay, before a child process runs, at exit and on a fatal signal)
// or when the renderer's buffer fills; a terminal is written in frames as
// well, at most about 60 a second.  What is written and its order never
// change, only how many writes it takes.
#include "screen.h"

#include <cstdlib>
#include <cstring>
#include <time.h>

#include "adapter.h"
#include "render.h"
#include "sys.h"

namespace {
scr_cell cells[SCR_ROWS][SCR_COLS];
int cur_col = 1, cur_row = SCR_ROWS;
int win_l = 1, win_t = 1, win_r = SCR_COLS, win_b = SCR_ROWS;
uint8_t cur_attr = 0x07;
const scr_renderer *rend = nullptr;
scr_mode rmode = SCR_PLAIN;
bool unsynced = false;  // operations ended since the last sync
long long last_sync_ms = 0;

long long now_ms() {
  timespec ts;
  if (sys.clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) != 0) return 0;
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

// One console operation has ended.
void op_done() {
  unsynced = true;
  if (rmode == SCR_PLAIN) return;
  if (rmode == SCR_TERM) {
    long long t = now_ms();
    if (t - last_sync_ms < 16) return;
    last_sync_ms = t;
  }
  unsynced = false;
  rend->sync();
}

// A terminal's renderer parks the cursor below the output at exit and
// writes out all it holds; a sync after that would move the cursor back.
void flush_at_exit() {
  if (rmode != SCR_TERM) scr_flush();
}

bool on_screen(int col, int row) {
  return col >= 1 && col <= SCR_COLS && row >= 1 && row <= SCR_ROWS;
}

// Blanks come from a row of them kept for the attribute last used, copied
// in one move: a status line rewritten thousands of times clears its row as
// often.
void blank_row(int row, int left, int right, uint8_t attr) {
  static scr_cell blanks[SCR_COLS];
  static int blanks_attr = -1;
  if (left > right) return;
  if (blanks_attr != attr) {
    for (scr_cell &b : blanks) b = {' ', attr, 0};
    blanks_attr = attr;
  }
  memcpy(&cells[row - 1][left - 1], blanks,
         sizeof blanks[0] * static_cast<size_t>(right - left + 1));
}

void scroll_window() {
  if (win_l == 1 && win_r == SCR_COLS)  // whole rows lie end to end
    memmove(cells[win_t - 1], cells[win_t], sizeof cells[0] * static_cast<size_t>(win_b - win_t));
  else
    for (int r = win_t; r < win_b; ++r)
      for (int c = win_l; c <= win_r; ++c) cells[r - 1][c - 1] = cells[r][c - 1];
  blank_row(win_b, win_l, win_r, cur_attr);
  rend->scroll(win_l, win_t, win_r, win_b);
}

void line_down() {
  if (cur_row >= win_b)
    scroll_window();
  else
    ++cur_row;
}

bool utf8_text = true;  // multi-byte UTF-8 characters kept whole

// The length of the run of bytes 80h and up at s (0 when s[0] is below),
// and in *utf8 whether the whole run is UTF-8 that utf8_take accepts.  A
// run that is not stays CP437 throughout: "──│" though its "─│" would read
// as UTF-8.
size_t high_run(const char *s, size_t n, bool *utf8) {
  size_t end = 0;
  while (end < n && static_cast<uint8_t>(s[end]) >= 0x80) ++end;
  *utf8 = end > 0;
  uint32_t u;
  int width;
  for (size_t i = 0; i < end && *utf8;) {
    size_t len = utf8_take(s + i, end - i, &u, &width);
    if (len == 0) *utf8 = false;
    i += len;
  }
  return end;
}

// A two-cell character is kept whole: writing over either of its cells
// blanks the other.
void unpair(int col, int row) {
  scr_cell *line = cells[row - 1];
  if (line[col - 1].uc == SCR_WIDE_TAIL && col > 1) {
    line[col - 2] = {' ', line[col - 2].attr, 0};
    rend->cell(col - 1, row);
  }
  if (col < SCR_COLS && line[col].uc == SCR_WIDE_TAIL) {
    line[col] = {' ', line[col].attr, 0};
    rend->cell(col + 1, row);
  }
}

void advance() {
  if (++cur_col > win_r) {
    cur_col = win_l;
    line_down();
  }
}

void put_char(uint8_t ch, uint32_t uc = 0) {
  unpair(cur_col, cur_row);
  cells[cur_row - 1][cur_col - 1] = {ch, cur_attr, uc};
  rend->text(cur_col, cur_row);
  advance();
}

// The two cells of a wide character; the renderer is told of the first,
// which shows it.
void put_wide(uint32_t uc) {
  if (cur_col == win_r) put_char(' ');
  unpair(cur_col, cur_row);
  unpair(cur_col + 1, cur_row);
  cells[cur_row - 1][cur_col - 1] = {cp437_of(uc), cur_attr, uc};
  cells[cur_row - 1][cur_col] = {' ', cur_attr, SCR_WIDE_TAIL};
  rend->text(cur_col, cur_row);
  ++cur_col;
  advance();
}

void write_byte(uint8_t ch) {
  switch (ch) {
    case '\r': cur_col = win_l; break;
    case '\n':
      line_down();
      rend->linefeed();
      break;
    case '\b':
      if (cur_col > win_l) {
        --cur_col;
        rend->backspace();
      }
      break;
    case '\a': break;
    case '\t':
      do put_char(' ');
      while ((cur_col - win_l) % 8 != 0);
      break;
    default: put_char(ch);
  }
  rend->after();
}

// The model is started by the console (con_init, con_reset) or by
// scr_reset; output that comes before, from a routine used without the
// console, goes to the plain transcript on standard output rather than
// nowhere.  The model never starts the console itself.
void ensure_started() {
  if (!rend) scr_reset(SCR_PLAIN, 1);
}
}  // namespace

void scr_reset(scr_mode mode, int fd) {
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    atexit(flush_at_exit);
  }
  scr_flush();
  for (int r = 1; r <= SCR_ROWS; ++r) blank_row(r, 1, SCR_COLS, 0x07);
  cur_col = 1;
  cur_row = SCR_ROWS;
  win_l = win_t = 1;
  win_r = SCR_COLS;
  win_b = SCR_ROWS;
  cur_attr = 0x07;
  rmode = mode;
  last_sync_ms = 0;
  utf8_text = utf8_locale();
  rend = mode == SCR_TERM ? term_start_render(fd) : plain_start(fd, mode == SCR_CAPTURE);
}

void scr_line_filled() {
  ensure_started();
  rend->line_end();
  op_done();
}

bool scr_started() { return rend != nullptr; }

void scr_flush() {
  if (!rend || !unsynced) return;
  unsynced = false;
  rend->sync();
}

const scr_renderer *scr_current_renderer() { return rend; }

std::string scr_captured() { return plain_captured(); }
void scr_capture_clear() { plain_capture_clear(); }

namespace {

// Printable ASCII from text that fits before the window's right edge, where
// the cursor would wrap, goes into the row in one run: its bytes become
// cells with the current attribute, and the renderer hears of them once.
// Returns how many bytes it took (0 when none).
size_t write_run(const char *text, size_t n) {
  size_t room = static_cast<size_t>(win_r - cur_col), m = 0;
  while (m < n && m < room && text[m] >= 0x20 && text[m] < 0x7F) ++m;
  if (m < 2) return 0;
  scr_cell *row = &cells[cur_row - 1][cur_col - 1];
  for (size_t k = 0; k < m; ++k) row[k] = {static_cast<uint8_t>(text[k]), cur_attr, 0};
  int col = cur_col;
  cur_col += static_cast<int>(m);
  rend->run(col, cur_row, text, static_cast<int>(m));
  return m;
}

}  // namespace

void scr_write(const char *text, size_t n) {
  ensure_started();
  for (size_t i = 0; i < n;) {
    if (size_t m = write_run(text + i, n - i)) {
      i += m;
      continue;
    }
    bool utf8 = false;
    size_t end = i + (utf8_text ? high_run(text + i, n - i, &utf8) : 0);
    if (!utf8) {
      do write_byte(static_cast<uint8_t>(text[i++]));
      while (i < end);
      continue;
    }
    while (i < end) {
      uint32_t u = 0;
      int width = 1;
      i += utf8_take(text + i, end - i, &u, &width);
      if (width == 2 && win_r > win_l)
        put_wide(u);
      else
        put_char(cp437_of(u), u);
      rend->after();
    }
  }
  op_done();
}

size_t scr_cells(const char *text, size_t n) {
  size_t cells = 0;
  for (size_t i = 0; i < n;) {
    bool utf8 = false;
    size_t run = utf8_text ? high_run(text + i, n - i, &utf8) : 0;
    if (!utf8) {
      cells += run ? run : 1;
      i += run ? run : 1;
      continue;
    }
    for (size_t end = i + run; i < end;) {
      uint32_t u = 0;
      int width = 1;
      i += utf8_take(text + i, end - i, &u, &width);
      cells += static_cast<size_t>(width);
    }
  }
  return cells;
}

void scr_setcursor(int col, int row) {
  ensure_started();
  if (!on_screen(col, row)) return;
  cur_col = col;
  cur_row = row;
  op_done();
}
int scr_col() { return cur_col; }
int scr_row() { return cur_row; }

scr_cell scr_getcell(int col, int row) {
  if (!on_screen(col, row)) return {' ', 0x07, 0};
  return cells[row - 1][col - 1];
}

void scr_putcell(int col, int row, uint8_t ch, uint8_t attr) {
  ensure_started();
  if (!on_screen(col, row)) return;
  scr_cell &c = cells[row - 1][col - 1];
  if (c.ch == ch && c.attr == attr) return;
  // The same character rewritten (its attribute reversed) stays itself.
  if (c.ch != ch) unpair(col, row);
  c = {ch, attr, c.ch == ch ? c.uc : 0};
  rend->cell(col, row);
  op_done();
}

void scr_clreol() {
  ensure_started();
  blank_row(cur_row, cur_col, win_r, cur_attr);
  rend->clear(cur_col, cur_row, win_r);
  op_done();
}

void scr_clrwin() {
  ensure_started();
  for (int r = win_t; r <= win_b; ++r) {
    blank_row(r, win_l, win_r, cur_attr);
    rend->clear(win_l, r, win_r);
  }
  cur_col = win_l;
  cur_row = win_t;
  op_done();
}

void scr_window(int left, int top, int right, int bottom) {
  ensure_started();
  if (!on_screen(left, top) || !on_screen(right, bottom) || left > right || top > bottom) return;
  win_l = left;
  win_t = top;
  win_r = right;
  win_b = bottom;
  cur_col = left;
  cur_row = top;
  op_done();
}

void scr_getwindow(int *left, int *top, int *right, int *bottom) {
  *left = win_l;
  *top = win_t;
  *right = win_r;
  *bottom = win_b;
}

void scr_setattr(uint8_t attr) { cur_attr = attr; }
uint8_t scr_attr() { return cur_attr; }

int scr_mono() {
  pc_adapter_kind k = pc_adapter();
  return k == PC_HERCULES || k == PC_MDA;
}
