// tframe.h: the graphics screen's picture as terminal output, made by
// libchafa: Unicode symbols (block and braille characters) in 256 or 16
// colours or without colour, or an image in the sixel, kitty or iTerm2
// protocol.  Plain functions of the picture and the terminal; the backend in
// gfx_terminal.cpp places their output on the screen.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum tframe_pixels { TFRAME_SYMBOLS, TFRAME_SIXELS, TFRAME_KITTY, TFRAME_ITERM2 };
enum tframe_colors { TFRAME_NOCOLOR, TFRAME_16, TFRAME_256 };

// The part of a terminal the picture may fill, and what it can show.
struct tframe_term {
  int cols, rows;      // cells
  int cell_w, cell_h;  // a cell in the terminal's pixels; 0 when not known
  tframe_pixels pixels;
  tframe_colors colors;
};

// The sequences of one terminal kind, as chafa prints them (opaque).
struct tframe_info;
// chafa's terminal detection from the environment envp (NAME=value
// strings, null-terminated): the kitty, iTerm2 or sixel protocol when the
// terminal has one, else symbols; 256 colours when it has them, else 16;
// no colour with nocolor.  Sets t->pixels and t->colors; the result is
// freed with tframe_info_free.
tframe_info *tframe_detect(char **envp, bool nocolor, tframe_term *t);
void tframe_info_free(tframe_info *info);

// A city on the picture: in symbols it is drawn as one glyph, a disc (●)
// when round, else a small square (▪), in its colour, in the cell holding
// (x, y); the r pixels round it are left out of the dot patterns.
struct tframe_mark {
  int x, y, r, color, round;
};

struct tframe_pic {
  const uint8_t *pix;  // colour numbers 0..15, row after row
  int stride;          // bytes from one row to the next
  int width, height;
  double aspect;       // a pixel's width over its height as the screen shows it
  uint8_t rgb[16][3];  // red, green, blue of each colour number
  const tframe_mark *marks = nullptr;
  int nmarks = 0;
};

struct tframe {
  int col, row;    // the picture's top left cell in the area, from 0
  int cols, rows;  // its size in cells
  // Symbols: the bytes of each cell row, each ending in the default
  // attributes.  An image: one entry, drawn from the top left cell.
  std::vector<std::string> lines;
};

// The largest picture of the screen's proportions that fits the area, centred.
void tframe_fit(const tframe_pic &p, const tframe_term &t, tframe *out);
// Fit, then render.
void tframe_render(const tframe_pic &p, const tframe_term &t, const tframe_info *info, tframe *out);

// The picture resampled to w x h pixels of red, green, blue (3 bytes each,
// row after row) so that thin lines survive a reduction: each output pixel
// takes the highest colour number among the source pixels it covers.
void tframe_resample(const tframe_pic &p, int w, int h, uint8_t *rgb);
