// screen.h: the 80 x 25 text screen model.  Cells hold a code-page-437
// character and an attribute byte; the cursor, the text window and the
// current attribute live here.  Every output path changes the model first and
// then hands the same operation to the active renderer (terminal or plain
// transcript).  Cell reads never ask the terminal.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr int SCR_COLS = 80;
inline constexpr int SCR_ROWS = 25;

struct scr_cell {
  uint8_t ch;
  uint8_t attr;
  uint32_t uc;  // 0, or the character of a UTF-8 text (a file name) in the cell
};

// The uc of the cell right of a two-cell character (日本.MAT): it shows
// nothing of its own, the character before it covering both cells.
inline constexpr uint32_t SCR_WIDE_TAIL = 0x110000;

// Renderer kinds.  SCR_CAPTURE is the plain transcript kept in memory, for
// tests (scr_captured returns it); it is also copied to fd unless fd is
// negative, so that a test's log still shows what was written, the test
// framework's own messages among it.  SCR_PLAIN writes the transcript to a
// file descriptor, SCR_TERM drives a terminal.
enum scr_mode { SCR_TERM, SCR_PLAIN, SCR_CAPTURE };

// Reset the model (blank screen, attribute 07h, cursor at column 1 of the
// bottom row, whole-screen window) and choose the renderer.  fd is the
// descriptor SCR_TERM and SCR_PLAIN write to.  Standard output is not touched
// here: con_reset (conio.h) resets the model and routes it in.
void scr_reset(scr_mode mode, int fd = 1);
std::string scr_captured();  // transcript so far (SCR_CAPTURE)
void scr_capture_clear();

// Text output at the cursor, as the console and standard output write it:
// CR, LF, BS and BEL act as on the PC console; other bytes are characters,
// but on a UTF-8 terminal a run of bytes 80h and up that is wholly UTF-8 of
// one-cell characters (a file name's) gives one cell per character.
void scr_write(const char *text, size_t n);

// The cells text of n bytes takes when written (controls counted as one):
// less than n where it holds UTF-8 characters scr_write keeps whole.
size_t scr_cells(const char *text, size_t n);

// The text just written filled its row to the right edge, so the cursor
// wrapped to the next row, and the writer means it as a whole line with no
// line feed after it: the transcript ends its line here.  The screen and the
// cursor do not change.
void scr_line_filled();

// Absolute cursor, 1-based column and row of the whole screen.
void scr_setcursor(int col, int row);
int scr_col();
int scr_row();

// Cells, absolute 1-based positions.  scr_putcell rewrites one cell in place
// (video memory, the BIOS write service); it is not text in the transcript.
scr_cell scr_getcell(int col, int row);
void scr_putcell(int col, int row, uint8_t ch, uint8_t attr);

void scr_clreol();  // from the cursor to the window's right edge
void scr_clrwin();  // the whole text window, cursor to its top left
void scr_window(int left, int top, int right, int bottom);
void scr_getwindow(int *left, int *top, int *right, int *bottom);
void scr_setattr(uint8_t attr);
uint8_t scr_attr();

// Write out now what the renderer holds back (see screen.cpp): at a key
// wait, before a delay or a child process, at every end.  Safe in a signal
// handler.
void scr_flush();

// The text screen's kind: 0 colour (mode 3), 1 monochrome (mode 7).
int scr_mono();
