// canvas.cpp: the graphics screen model: start-up and shut-down, the state
// the drawing operations share, pixels, viewports and clearing.
//
// Exported functions:
//   registerbgidriver(d), registerbgifont(f): make the linked EGA/VGA and
//     Hercules drivers and the small stroked font available; the driver or
//     font number, or grInvalidDriver / grInvalidFont for anything else.
//   initgraph(&driver, &mode, path): DETECT picks the driver from the
//     emulated adapter (VGA: 9 / VGAHI 640 x 480; EGA: 3 / EGAHI 640 x 350;
//     Hercules: 7 / 0 720 x 348 monochrome); a CGA is found but needs the
//     CGA driver, which is not linked in (grFileNotFound); an MDA has no
//     graphics (grNotDetected).  A driver that was not registered gives
//     grFileNotFound (no driver files are read).  On failure *driver holds the error code.
//     On success the screen is cleared, the defaults are set (colour 15,
//     solid fill in 15, full-screen clipping viewport, default font, size 1,
//     left and top justified), video memory is hooked, a backend opened and
//     the display hooks of display.h set.
//   graphresult(): the last result, then grOk.
//   closegraph(): saves the last picture (TSP_PNG), closes the backend,
//     unhooks video memory and clears the display hooks.  getgraphmode(): the mode, -1 when off.
//   getmaxx(), getmaxy(): the largest column and row of the screen.
//   setcolor, getcolor, setfillstyle(pattern, colour): patterns EMPTY_FILL,
//     SOLID_FILL and WIDE_DOT_FILL; another gives grError.  Colours mod 16.
//   putpixel, getpixel: viewport-relative; getpixel outside the screen is 0.
//   setviewport(l, t, r, b, clip): a rectangle not inside the screen gives
//     grError and changes nothing; the current position goes to (0, 0).
//   getviewsettings, clearviewport (colour 0, position to (0, 0)),
//   cleardevice (the whole screen, the city marks too).
//   gfx_marks_clear, gfx_mark(x, y, r, colour, round): the list of cities
//     (at most CANVAS_MAXMARKS) that the terminal's symbols show as glyphs.
//   gfx_unseen(on): drawing that nobody will look at leaves the pixels alone.
// Drawing works on the model whether or not graphics mode is on; nothing is
// ever written outside the screen.
#include <cstring>

#include "display.h"
#include "dos.h"
#include "gfx_sys.h"

const bgi_driver EGAVGA_driver = {"EGAVGA", VGA};
const bgi_driver Herc_driver = {"HERC", HERCMONO};
const bgi_font small_font = {"SMALL", SMALL_FONT};

uint8_t canvas_pix[CANVAS_MAXH][CANVAS_MAXW];
canvas_t canvas = {0,
                   0,
                   0,
                   640,
                   480,
                   0,
                   canvas_pix,
                   15,
                   SOLID_FILL,
                   15,
                   {0, 0, 639, 479, 1},
                   0,
                   0,
                   DEFAULT_FONT,
                   HORIZ_DIR,
                   1,
                   LEFT_TEXT,
                   TOP_TEXT,
                   0};

int canvas_result = grOk;
int canvas_have_small;

namespace {

int have_egavga, have_herc;
display_hooks display;

}  // namespace

int registerbgidriver(const bgi_driver *d) {
  if (d == &EGAVGA_driver)
    have_egavga = 1;
  else if (d == &Herc_driver)
    have_herc = 1;
  else
    return canvas_result = grInvalidDriver;
  return d->driver;
}

int registerbgifont(const bgi_font *f) {
  if (f != &small_font) return canvas_result = grInvalidFont;
  canvas_have_small = 1;
  return f->font;
}

struct canvas_screen {
  int driver, mode, w, h, mono;
};

namespace {

// The screen a driver and mode give on the emulated adapter, or an error.
int canvas_choose(int driver, int mode, canvas_screen *s) {
  pc_adapter_kind a = pc_adapter();
  if (driver == DETECT) {
    if (a == PC_VGA)
      driver = VGA, mode = VGAHI;
    else if (a == PC_EGA)
      driver = EGA, mode = EGAHI;
    else if (a == PC_HERCULES)
      driver = HERCMONO, mode = HERCMONOHI;
    else if (a == PC_CGA)
      driver = CGA, mode = 0;  // detected; its driver is not carried
    else
      return grNotDetected;
  }
  if (driver == VGA) {
    if (a != PC_VGA) return grNotDetected;
    if (mode != VGAHI) return grInvalidMode;
    if (!have_egavga) return grFileNotFound;
    *s = {VGA, VGAHI, 640, 480, 0};
  } else if (driver == EGA) {
    if (a != PC_VGA && a != PC_EGA) return grNotDetected;
    if (mode != EGAHI) return grInvalidMode;
    if (!have_egavga) return grFileNotFound;
    *s = {EGA, EGAHI, 640, 350, 0};
  } else if (driver == HERCMONO) {
    if (a != PC_HERCULES) return grNotDetected;
    if (mode != HERCMONOHI) return grInvalidMode;
    if (!have_herc) return grFileNotFound;
    *s = {HERCMONO, HERCMONOHI, 720, 348, 1};
  } else if (driver > 0 && driver <= 10) {
    return grFileNotFound;  // a driver this program does not carry
  } else {
    return grInvalidDriver;
  }
  return grOk;
}

void canvas_defaults() {
  canvas.color = 15;
  canvas.fillpat = SOLID_FILL;
  canvas.fillcolor = 15;
  canvas.vp = {0, 0, canvas.width - 1, canvas.height - 1, 1};
  canvas.cpx = canvas.cpy = 0;
  canvas.font = DEFAULT_FONT;
  canvas.dir = HORIZ_DIR;
  canvas.size = 1;
  canvas.hjust = LEFT_TEXT;
  canvas.vjust = TOP_TEXT;
}

}  // namespace

void initgraph(int *graphdriver, int *graphmode, const char *) {
  canvas_screen s;
  int r = canvas_choose(*graphdriver, *graphmode, &s);
  if (r != grOk) {
    *graphdriver = canvas_result = r;
    return;
  }
  if (canvas.on) closegraph();
  canvas.driver = *graphdriver = s.driver;
  canvas.mode = *graphmode = s.mode;
  canvas.width = s.w;
  canvas.height = s.h;
  canvas.mono = s.mono;
  if (!canvas_unseen) memset(canvas_pix, 0, sizeof canvas_pix);
  canvas_nmarks = 0;
  canvas_defaults();
  canvas.on = 1;
  ++canvas.gen;
  vmem_hook_on();
  gfx_open();
  display = {s.mode == VGAHI && s.driver == VGA ? 0x12
             : s.driver == EGA                  ? 0x10
                                                : 0,
             gfx_present, closegraph, gfx_msgline};
  display_gfx = &display;
  canvas_result = grOk;
}

int graphresult() {
  int r = canvas_result;
  canvas_result = grOk;
  return r;
}

void closegraph() {
  if (!canvas.on) return;
  gfx_close();
  vmem_hook_off();
  canvas.on = 0;
  display_gfx = nullptr;
}

int getgraphmode() { return canvas.on ? canvas.mode : -1; }
int getmaxx() { return canvas.width - 1; }
int getmaxy() { return canvas.height - 1; }

void setcolor(int color) { canvas.color = color & 15; }
int getcolor() { return canvas.color; }

void setfillstyle(int pattern, int color) {
  if (pattern != EMPTY_FILL && pattern != SOLID_FILL && pattern != WIDE_DOT_FILL) {
    canvas_result = grError;
    return;
  }
  canvas.fillpat = pattern;
  canvas.fillcolor = color & 15;
}

int canvas_inclip(long long x, long long y) {
  if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return 0;
  const viewporttype &v = canvas.vp;
  return !v.clip || (x >= v.left && x <= v.right && y >= v.top && y <= v.bottom);
}

int canvas_unseen = 0;

void gfx_unseen(int on) { canvas_unseen = on != 0; }

void canvas_plot(long long x, long long y, int color) {
  if (!canvas_unseen && canvas_inclip(x, y)) canvas.pix[y][x] = static_cast<uint8_t>(color & 15);
}

namespace {

// Wide dots: two dots in every 8 x 8 cell, the second half a cell across and
// down from the first, laid on the screen's own grid so that neighbouring
// fills line up.
const uint8_t wide_dots[8] = {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00};

}  // namespace

void canvas_plotfill(long long x, long long y) {
  int c = 0;
  if (canvas.fillpat == SOLID_FILL)
    c = canvas.fillcolor;
  else if (canvas.fillpat == WIDE_DOT_FILL && x >= 0 && y >= 0)
    c = (wide_dots[y & 7] >> (7 - (x & 7)) & 1) ? canvas.fillcolor : 0;
  canvas_plot(x, y, c);
}

void canvas_touched() {
  ++canvas.gen;
  gfx_tick();
}

void canvas_rgb(int color, uint8_t rgb[3]) {
  static const uint8_t pal[16][3] = {
      {0x00, 0x00, 0x00}, {0x00, 0x00, 0xaa}, {0x00, 0xaa, 0x00}, {0x00, 0xaa, 0xaa},
      {0xaa, 0x00, 0x00}, {0xaa, 0x00, 0xaa}, {0xaa, 0x55, 0x00}, {0xaa, 0xaa, 0xaa},
      {0x55, 0x55, 0x55}, {0x55, 0x55, 0xff}, {0x55, 0xff, 0x55}, {0x55, 0xff, 0xff},
      {0xff, 0x55, 0x55}, {0xff, 0x55, 0xff}, {0xff, 0xff, 0x55}, {0xff, 0xff, 0xff}};
  int c = color & 15;
  if (canvas.mono) c = c ? 15 : 0;
  memcpy(rgb, pal[c], 3);
}

void putpixel(int x, int y, int color) {
  canvas_plot(static_cast<long long>(canvas.vp.left) + x, static_cast<long long>(canvas.vp.top) + y,
              color);
  canvas_touched();
}

int getpixel(int x, int y) {
  long long ax = static_cast<long long>(canvas.vp.left) + x,
            ay = static_cast<long long>(canvas.vp.top) + y;
  if (ax < 0 || ay < 0 || ax >= canvas.width || ay >= canvas.height) return 0;
  return canvas.pix[ay][ax];
}

void setviewport(int left, int top, int right, int bottom, int clip) {
  if (left < 0 || top < 0 || right >= canvas.width || bottom >= canvas.height || left > right ||
      top > bottom) {
    canvas_result = grError;
    return;
  }
  canvas.vp = {left, top, right, bottom, clip};
  canvas.cpx = canvas.cpy = 0;
}

void getviewsettings(viewporttype *vp) { *vp = canvas.vp; }

namespace {

void canvas_fillrect(int l, int t, int r, int b) {
  if (canvas_unseen) return;
  for (int y = t; y <= b; ++y) memset(&canvas.pix[y][l], 0, static_cast<size_t>(r - l + 1));
}

}  // namespace

void clearviewport() {
  const viewporttype &v = canvas.vp;
  canvas_fillrect(v.left, v.top, v.right, v.bottom);
  canvas.cpx = canvas.cpy = 0;
  canvas_touched();
}

canvas_mark canvas_marks[CANVAS_MAXMARKS];
int canvas_nmarks = 0;

void gfx_marks_clear() {
  if (canvas_nmarks == 0) return;
  canvas_nmarks = 0;
  ++canvas.gen;
}

void gfx_mark(int x, int y, int r, int color, int round) {
  if (canvas_nmarks == CANVAS_MAXMARKS) return;
  canvas_marks[canvas_nmarks++] = {x + canvas.vp.left, y + canvas.vp.top, r, color & 15, round};
  ++canvas.gen;
}

void cleardevice() {
  canvas_nmarks = 0;
  canvas_fillrect(0, 0, canvas.width - 1, canvas.height - 1);
  canvas.cpx = canvas.cpy = 0;
  canvas_touched();
}
