// console_term.h: what a display that takes the whole terminal over (the
// graphics screen drawn in the terminal) needs from the text console.
#pragma once
#include <cstdint>

// The descriptor the console draws the text screen on, or -1 when the text
// screen is not shown on a terminal (a plain transcript, a test's capture).
int scr_term_fd();

// Hold the console: what it has written is flushed, and from now on the text
// screen model still changes but nothing of it is sent to the terminal.
// give_back(fd) hands the terminal back to the text console: it is called
// once, by scr_term_release or at any end of the program (exit, a fatal
// signal), and may only write to fd.
void scr_term_hold(void (*give_back)(int fd));
// Give the terminal back (give_back), then send what the console held back,
// so that the terminal shows the model again with the cursor where the model
// has it.  Nothing when the console is not held.
void scr_term_release();
// True while held.
bool scr_term_held();
// While held, how a stop (Ctrl-Z) gives the terminal back for the while and
// how the continue takes it again: leave(fd) and enter(fd) run in a signal
// handler and may only write to fd (enter also asks for the whole picture
// anew).  Cleared by the release.
void scr_term_pause_hooks(void (*leave)(int fd), void (*enter)(int fd));

// CP437 to UTF-8: writes 1 to 3 bytes into out and returns the count.
// Control codes show as their PC glyphs, so no escape can leak out.
int cp437_utf8(uint8_t ch, char *out);
