// display.h: the graphics screen as the layers below it (the keyboard, the
// emulated BIOS) and the programs' reports see it, without linking it.  The
// graphics layer sets the hooks when graphics mode starts and clears them
// when it ends; a program that never draws leaves them null and carries no
// graphics code at all.
#pragma once

struct display_hooks {
  // The BIOS video mode the graphics library set: 12h (VGA 640 x 480), 10h
  // (EGA 640 x 350), or 0 where it programs the card around the BIOS
  // (Hercules), which then still holds its text mode.
  int bios_mode;
  // Show the frame now and save the picture: at every key wait.
  void (*present)();
  // Leave graphics mode (closegraph).
  void (*close)();
  // The message line: the rectangle (absolute pixels) cleared and, unless
  // text is empty, text drawn at its top left in white; without a window the
  // text is also echoed on standard output.  The drawing colour is white
  // afterwards and the current position (0, 0).
  void (*msgline)(int left, int top, int right, int bottom, const char *text);
};

// Null while graphics mode is off.
extern const display_hooks *display_gfx;
