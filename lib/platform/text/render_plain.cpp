// render_plain.cpp: the plain transcript, for output that is not a terminal
// (SCR_PLAIN to a descriptor) and for tests (SCR_CAPTURE, kept in memory).
//
// Exported functions (render.h):
//   plain_start(fd, capture)  resets the transcript; with capture the text is
//                        kept in memory and also copied to fd unless fd < 0.
//   plain_captured, plain_capture_clear   the text kept so far.
//
// The transcript holds the characters in the order written, each text once,
// code page 437 as UTF-8, and no escape sequences.  Rewriting cells in place
// (highlighting, video memory) and clearing add nothing to it; a written line
// feed is "\n" and a backspace that moved is "\b".  A cursor move shows only
// when the next text is written somewhere other than right after the previous
// text: on another row, or back on the same row, it starts a new line (a "\n"
// unless the transcript is already at the start of a line), then blanks up to
// the text's column; forward on the same row it is padded with blanks.  So a
// "--More--" pause reads as its own line, and text rewritten at column 1 of
// the same row starts a new line.  Text that wraps at the right edge
// continues its line, unless the writer said that a line filling the row
// ends there (scr_line_filled).
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "render.h"
#include "screen.h"
#include "sys.h"

namespace {
int out_fd = 1;
bool keep = false;
std::string *kept = new std::string;  // never freed: output may come at exit
char pend[65536];                     // a long report goes out in few writes
size_t npend = 0;
int exp_col = 1, exp_row = SCR_ROWS;  // where text would follow the last text
bool at_bol = true;                   // transcript at the start of a line
bool wrote = false;

void flush() {
  if (npend == 0) return;
  if (keep) kept->append(pend, npend);
  size_t done = 0;
  while (out_fd >= 0 && done < npend) {
    ssize_t k = sys.write(out_fd, pend + done, npend - done);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) break;
    done += static_cast<size_t>(k);
  }
  npend = 0;
}

void emit(char c) {
  if (npend == sizeof pend) flush();
  pend[npend++] = c;
  at_bol = c == '\n';
}

void blanks(int n) {
  for (int i = 0; i < n; ++i) emit(' ');
}

void on_text(int col, int row) {
  if (row == exp_row && col > exp_col) {
    blanks(col - exp_col);
  } else if (row != exp_row || col != exp_col) {
    if (!at_bol) emit('\n');
    blanks(col - 1);
  }
  char u[4];
  int n = cell_utf8(scr_getcell(col, row), u);
  for (int i = 0; i < n; ++i) emit(u[i]);
  wrote = true;
}

// Printable ASCII is itself in the transcript, so a run goes in as it lies.
void on_run(int col, int row, const char *text, int n) {
  on_text(col, row);
  for (size_t k = 1, len = static_cast<size_t>(n); k < len;) {
    if (npend == sizeof pend) flush();
    size_t take = std::min(len - k, sizeof pend - npend);
    memcpy(pend + npend, text + k, take);
    npend += take;
    k += take;
    at_bol = false;
  }
  exp_col = col + n;
  exp_row = row;
  wrote = false;
}

void on_linefeed() {
  emit('\n');
  wrote = true;
}
// A row filled to its end by a line: the next text, which follows on at the
// wrapped cursor, starts a line of its own.
void on_line_end() {
  if (!at_bol) emit('\n');
}
void on_backspace() {
  emit('\b');
  wrote = true;
}

void on_after() {
  if (!wrote) return;
  exp_col = scr_col();
  exp_row = scr_row();
  wrote = false;
}

void on_scroll(int, int, int, int) {}
void on_cell(int, int) {}
void on_clear(int, int, int) {}

const scr_renderer plain = {on_text, on_linefeed, on_backspace, on_after,    on_scroll,
                            on_cell, on_clear,    flush,        on_line_end, on_run};
}  // namespace

const scr_renderer *plain_start(int fd, bool capture) {
  flush();
  out_fd = fd;
  keep = capture;
  kept->clear();
  exp_col = 1;
  exp_row = SCR_ROWS;
  at_bol = true;
  wrote = false;
  return &plain;
}

std::string plain_captured() {
  flush();
  return *kept;
}

void plain_capture_clear() {
  flush();
  kept->clear();
}
