// gfx_sys.h: the inside of the graphics layer.  The screen model that every
// drawing operation changes (canvas.cpp), the fonts (fonts.cpp), and the
// backend interface through which a finished frame is shown and the keys of
// a window are delivered (select.cpp, headless/, window/).
#pragma once
#include <cstdint>
#include "gfx.h"

// ---- the screen model: defined in canvas.cpp ----
inline constexpr int CANVAS_MAXW = 720;  // widest screen (Hercules)
inline constexpr int CANVAS_MAXH = 480;  // tallest screen (VGA)
// The message line: the screen's bottom 11 pixel rows, where the programs
// draw the lines they also hand to gfx_echo_line.
inline constexpr int CANVAS_MESSAGE_ROWS = 11;

struct canvas_t {
  int on;                       // graphics mode is on
  int driver, mode;             // what initgraph chose
  int width, height;            // pixels of the current screen
  int mono;                     // 1: a monochrome screen (every colour but 0 is lit)
  uint8_t (*pix)[CANVAS_MAXW];  // colour number 0..15 of each pixel: canvas_pix
  int color;                    // drawing colour
  int fillpat, fillcolor;       // fill style
  viewporttype vp;              // absolute screen coordinates
  int cpx, cpy;                 // current position, viewport-relative
  int font, dir, size;          // text style
  int hjust, vjust;             // text justification
  unsigned long gen;            // bumped whenever a pixel may have changed
};
extern canvas_t canvas;

// The cities marked by gfx_mark (absolute pixels), for the terminal's symbols.
struct canvas_mark {
  int x, y, r, color, round;
};
inline constexpr int CANVAS_MAXMARKS = 512;
extern canvas_mark canvas_marks[CANVAS_MAXMARKS];
extern int canvas_nmarks;
// The pixels, zero-initialised so that they take no room in the program's
// file (the rest of the model starts non-zero).
extern uint8_t canvas_pix[CANVAS_MAXH][CANVAS_MAXW];
extern int canvas_result;      // what graphresult reports next
extern int canvas_have_small;  // the small font was registered

// Plot one pixel at absolute screen coordinates, within the clip rectangle
// (the viewport when it clips, else the screen); the colour is taken mod 16.
// Set by gfx_unseen: the drawing routines leave the pixels as they are.
extern int canvas_unseen;
void canvas_plot(long long x, long long y, int color);
// Plot in the fill style: pattern bits in the fill colour, the rest in 0.
void canvas_plotfill(long long x, long long y);
// Whether (x, y), absolute, lies inside the clip rectangle.
int canvas_inclip(long long x, long long y);
// A line between absolute points in colour, both end points included.
void canvas_line(long long x1, long long y1, long long x2, long long y2, int color);
// A drawing operation has finished: the frame may be shown.
void canvas_touched();
// Red, green, blue of a colour number as this screen shows it.
void canvas_rgb(int color, uint8_t rgb[3]);

// ---- fonts: defined in fonts.cpp ----
// The 8 x 8 bitmap font: row bytes of a character, bit 7 the leftmost pixel;
// characters outside 32..126 draw as a hollow box.
const uint8_t *font_bitmap(unsigned char ch);
// The stroked font, in its own design units: a glyph's left and right
// bearings and its points (x right, y down, 0 on the centre line), each
// joined to the one before it unless FONT_PEN_UP stands between them.
struct font_stroke_glyph {
  int left, right;  // advance = right - left
  int npts;
  const int8_t *pts;  // x, y pairs; a pair FONT_PEN_UP lifts the pen
};
inline constexpr int8_t FONT_PEN_UP = -128;
const font_stroke_glyph *font_stroked(unsigned char ch);
inline constexpr int FONT_STROKE_TOP = -16;  // top of the character cell
inline constexpr int FONT_STROKE_CELL = 32;  // height of the cell

// ---- the display: defined in select.cpp ----
// One backend shows the frames; it is chosen at initgraph by walking the
// bootstrap list, where each entry may refuse (create returns null).  The
// setting TSP_SCREEN (window, terminal, or none for headless) leaves only
// that entry and headless in the walk.
struct gfx_backend {
  const char *name;
  void (*present)();         // show the model now (null: nothing shown)
  void (*pump)(int max_ms);  // deliver window keys, block up to max_ms
  void (*set_title)(const char *title);
  void (*close)();
  int echo;  // 1: message lines also go to standard output
  void *backend_data;
  int frame_ms;                       // fewest milliseconds between frames while drawing
  void (*message)(const char *text);  // a message line's text (null: not wanted)
};
struct gfx_bootstrap {
  const char *name;
  const char *desc;
  gfx_backend *(*create)();
};
extern const gfx_bootstrap headless_bootstrap;  // always last
// Add a backend to the list (from its static initialiser), tried before
// those of a higher rank: the window 1, the terminal 2.
void gfx_register(const gfx_bootstrap *b, int rank);
// Set (from its static initialiser) by a program that loads its backends as
// modules (gfx_modules.cpp): run once, at the first gfx_open, before the
// list is walked.
extern void (*gfx_loader)();
// A backend that could not open although its display was named says why
// (once); the one that opens instead adds what shows the map and writes it
// on standard error, before it takes the terminal over.
void gfx_refused(const char *text);
void gfx_say_refused(const char *instead);

extern gfx_backend *gfx_active;  // null while graphics mode is off
extern char gfx_title[128];      // the title the window shows

void gfx_open();   // choose and open a backend
void gfx_close();  // the final picture, then close the backend
void gfx_tick();   // after drawing: show a frame if one is due
// The message line for the reports (display.h's msgline).
void gfx_msgline(int left, int top, int right, int bottom, const char *text);
// The keyboard's window action for Ctrl-C and for closing the window: the
// key 3 at a key wait, the Ctrl-C signal at any other moment.
void gfx_ctrlc();

// ---- pictures: defined in pngsave.cpp ----
// Save the model as <TSP_PNG>-NNNN.png when the setting is on and the
// picture changed since the last saved one.
void gfx_pngsave();

// ---- the byte view of video memory: defined in vmem.cpp ----
void vmem_hook_on();  // for the current adapter
void vmem_hook_off();
