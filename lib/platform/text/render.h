// render.h: what the screen model tells its renderer.  Private to the text
// console; the model in screen.cpp calls these after changing its cells.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "console_term.h"
#include "screen.h"

struct scr_renderer {
  // A byte written as text lands in cell (col, row), before the cursor
  // advances past it.
  void (*text)(int col, int row);
  // A written line feed, after the cursor moved (and the window scrolled).
  void (*linefeed)();
  // A written backspace that moved the cursor one cell left.
  void (*backspace)();
  // After each written byte has been dealt with in full.
  void (*after)();
  // The text window scrolled up one row; its bottom row is new.
  void (*scroll)(int left, int top, int right, int bottom);
  // One cell rewritten in place (video memory, the BIOS write service).
  void (*cell)(int col, int row);
  // Cells left..right of row cleared to blanks.
  void (*clear)(int left, int row, int right);
  // The end of one console operation: mirror the cursor, flush output.
  void (*sync)();
  // The text written last filled its row and the cursor wrapped; the writer
  // means that as the end of its line, though no line feed follows.
  void (*line_end)();
  // The n bytes of printable ASCII at text, written as text, landed in cells
  // col to col+n-1 of row, and the cursor stands after them on the same row:
  // what n calls of text, each followed by after, would tell.
  void (*run)(int col, int row, const char *text, int n);
};

// The renderers; each start call resets its own state.
const scr_renderer *plain_start(int fd, bool capture);
const scr_renderer *term_start_render(int fd);
// False when TERM names a terminal that cannot take this renderer's cursor
// moves and attributes: "dumb", or a type terminfo does not know.  An unset
// or empty TERM counts as capable.
bool term_capable();
void term_render_stop();
// A stop (SIGTSTP) and the continue after it, from term.cpp's handlers: a
// display holding the console gives the terminal back for the stop and
// takes it again after (scr_term_pause_hooks).  Safe in a handler.
void term_render_suspend();
void term_render_resume();
std::string plain_captured();
void plain_capture_clear();

// True once scr_reset has chosen a renderer; the one in use.
bool scr_started();
const scr_renderer *scr_current_renderer();

// UTF-8 text kept in cells (cp437.cpp): a valid multi-byte character that
// is one cell wide, written as text on a UTF-8 terminal, takes one cell and
// is shown as itself; its ch holds its CP437 code, or '?'.  A character two
// cells wide takes two, the second marked SCR_WIDE_TAIL.  out needs 4 bytes;
// a tail cell gives no bytes.
int utf8_put(uint32_t u, char *out);
int cell_utf8(struct scr_cell c, char *out);
uint8_t cp437_of(uint32_t u);
// With width null only one-cell characters are taken; with it, two-cell
// ones too, their width (1 or 2) in *width.
size_t utf8_take(const char *s, size_t n, uint32_t *cp, int *width = nullptr);
bool utf8_locale();
