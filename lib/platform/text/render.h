// render.h: what the screen model tells its renderer.  Private to the text
// console; the model in screen.cpp calls these after changing its cells.
#pragma once
#include <cstdint>
#include <string>

#include "console_term.h"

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
};

// The renderers; each start call resets its own state.
const scr_renderer *plain_start(int fd, bool capture);
const scr_renderer *term_start_render(int fd);
void term_render_stop();
std::string plain_captured();
void plain_capture_clear();

// True once scr_reset has chosen a renderer; the one in use.
bool scr_started();
const scr_renderer *scr_current_renderer();
// Standard output routed into the model (conio.cpp); idempotent.
void con_route_stdout();
