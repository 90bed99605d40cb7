// conio.h: the console library of the text screen, as the suite's code uses
// it.  Everything goes through the 80 x 25 cell model of screen.h, which is
// the single truth of what the screen shows; standard output (printf, puts)
// is routed into the same model by con_init, so both are one stream.
//
// Coordinates are 1-based, relative to the text window, as on the PC.
#pragma once
#include <cstdarg>

#include "screen.h"

// Start the console: the cell model, the renderer chosen by whether standard
// output is a terminal, the keyboard, and standard output routed into the
// model.  Safe to call more than once; every console call starts it on first
// use as well.
void con_init();
// The model reset to mode (scr_reset) with standard output routed into it:
// what con_init does with the renderer it chooses, and what a test does to
// watch the console in a transcript.
void con_reset(scr_mode mode, int fd = 1);

void gotoxy(int x, int y);
int wherex();
int wherey();
void clreol();
void clrscr();
int cprintf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
int vcprintf(const char *fmt, va_list ap) __attribute__((format(printf, 1, 0)));
int cputs(const char *s);
int putch(int ch);
void window(int left, int top, int right, int bottom);
void textattr(int attr);
void textcolor(int color);
void textbackground(int color);
void normvideo();  // the attribute the screen had at start-up (07h)

// Keyboard.  getch waits for one key, without echo: Enter 13, Backspace 8,
// Esc 27, Ctrl-C 3; an extended key gives 0, then its scan code.  Once
// scripted input has ended every read gives 3.
int getch();
// Once scripted input has ended kbhit stays 1 and getch gives 3, so keys
// typed ahead are dropped with key_discard, never with a kbhit/getch loop.
int kbhit();
// The key test of a run's last dialogue, after which nothing reads a key:
// as kbhit, but once input that is not a terminal has ended, the keys still
// unread are found, the first of them read next.
int kbhit_last();
// Discard keys already typed ahead on a terminal or in the window; a script
// is never type-ahead, so with scripted input nothing is discarded.
void key_discard();
// Read a line with echo and Backspace; the line end is not stored.  Returns
// the length, or -1 when Ctrl-C was typed or the input has ended.
int key_gets(char *buf, int size);

// Wait ms milliseconds; skipped when neither standard input nor standard
// output is a terminal.
void delay(unsigned ms);

// Extended-key scan codes.
inline constexpr int KEY_F1 = 59;
inline constexpr int KEY_UP = 72;
inline constexpr int KEY_LEFT = 75;
inline constexpr int KEY_RIGHT = 77;
inline constexpr int KEY_DOWN = 80;
