// gtext.cpp: text on the graphics screen in the two built-in fonts.
//
// Exported functions:
//   settextstyle(font, direction, size): DEFAULT_FONT (8 x 8 bitmap, each
//     dot size x size pixels) or SMALL_FONT (stroked, size / 12 pixels per
//     design unit, once registered); another font, or the small font before
//     registerbgifont, gives grFontNotFound and the default font.  Size 0
//     means 1 for the bitmap font and 4 for the stroked one; sizes above 10
//     count as 10.  HORIZ_DIR, or VERT_DIR (turned a quarter left, reading
//     upwards); another direction gives grError.
//   settextjustify(horiz, vert): LEFT/CENTER/RIGHT_TEXT across the run,
//     BOTTOM/CENTER/TOP_TEXT; other values give grError.  For upright text
//     the point is the left, centre or right end and the bottom row, middle
//     or top row of the text; turned text swaps the two roles.
//   outtextxy(x, y, text): draws in the drawing colour; only the letters'
//     own pixels change.  outtext(text) draws at the current position and,
//     for upright left-justified text, moves it on by the text's width.
//   textwidth(text), textheight(text): the pixels the text takes along and
//     across its run; at size 1 every bitmap letter is 8 wide and 8 high.
//   gfx_msgline(l, t, r, b, text): the message line of display.h: colour 15,
//     the rectangle cleared through a clipping viewport that is then put
//     back, and a text that is not empty drawn at (l, t) of the viewport in
//     force and echoed (gfx_echo_line).
#include <cmath>
#include <cstring>

#include "gfx_sys.h"

namespace {

double unit() { return canvas.size / 12.0; }

}  // namespace

void settextstyle(int font, int direction, int charsize) {
  if (direction != HORIZ_DIR && direction != VERT_DIR) {
    canvas_result = grError;
    return;
  }
  if (font != DEFAULT_FONT && (font != SMALL_FONT || !canvas_have_small)) {
    canvas_result = grFontNotFound;
    font = DEFAULT_FONT;
  }
  if (charsize <= 0) charsize = font == SMALL_FONT ? 4 : 1;
  canvas.font = font;
  canvas.dir = direction;
  canvas.size = charsize > 10 ? 10 : charsize;
}

void settextjustify(int horiz, int vert) {
  if (horiz < LEFT_TEXT || horiz > RIGHT_TEXT || vert < BOTTOM_TEXT || vert > TOP_TEXT) {
    canvas_result = grError;
    return;
  }
  canvas.hjust = horiz;
  canvas.vjust = vert;
}

namespace {

// The run's length in design units of the stroked font.
long stroke_units(const char *text) {
  long n = 0;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p) {
    const font_stroke_glyph *g = font_stroked(*p);
    n += g->right - g->left;
  }
  return n;
}

}  // namespace

int textwidth(const char *text) {
  if (canvas.font == SMALL_FONT) return static_cast<int>(std::lround(stroke_units(text) * unit()));
  return static_cast<int>(8L * canvas.size * static_cast<long>(strlen(text)));
}

int textheight(const char *) {
  if (canvas.font == SMALL_FONT) return static_cast<int>(std::lround(FONT_STROKE_CELL * unit()));
  return 8 * canvas.size;
}

// Where a point (u along the run, v across it, downwards in upright text)
// lands on the screen.
struct placement {
  long long ox, oy;  // the run's start: upright, its top left
  int vertical;
  void to_screen(long long u, long long v, long long *x, long long *y) const {
    if (vertical)
      *x = ox + v, *y = oy - u;
    else
      *x = ox + u, *y = oy + v;
  }
};

namespace {

placement place(long long x, long long y, long long w, long long h) {
  const int hj = canvas.hjust, vj = canvas.vjust;
  placement p{x + canvas.vp.left, y + canvas.vp.top, canvas.dir == VERT_DIR};
  if (!p.vertical) {
    p.ox -= hj == CENTER_TEXT ? w / 2 : hj == RIGHT_TEXT ? w - 1 : 0;
    p.oy -= vj == CENTER_TEXT ? h / 2 : vj == BOTTOM_TEXT ? h - 1 : 0;
  } else {
    p.ox -= hj == CENTER_TEXT ? h / 2 : hj == RIGHT_TEXT ? h - 1 : 0;
    p.oy += vj == CENTER_TEXT ? w / 2 : vj == TOP_TEXT ? w - 1 : 0;
  }
  return p;
}

void bitmap_text(const placement &p, const char *text) {
  const int s = canvas.size;
  long long pen = 0;
  for (const unsigned char *c = reinterpret_cast<const unsigned char *>(text); *c;
       ++c, pen += 8 * s) {
    long long x, y;
    p.to_screen(pen, 0, &x, &y);
    // Letters wholly off the screen are passed over unseen.
    if (x > canvas.width + 8 * s || x < -16 * s || y > canvas.height + 16 * s || y < -16 * s)
      continue;
    const uint8_t *rows = font_bitmap(*c);
    for (int r = 0; r < 8; ++r)
      for (int col = 0; col < 8; ++col)
        if (rows[r] >> (7 - col) & 1)
          for (int i = 0; i < s; ++i)
            for (int j = 0; j < s; ++j) {
              p.to_screen(pen + col * s + j, r * s + i, &x, &y);
              canvas_plot(x, y, canvas.color);
            }
  }
}

void stroke_text(const placement &p, const char *text) {
  const double f = unit();
  double pen = 0;
  for (const unsigned char *c = reinterpret_cast<const unsigned char *>(text); *c; ++c) {
    const font_stroke_glyph *g = font_stroked(*c);
    int down = 0;
    long long lx = 0, ly = 0;
    for (int k = 0; k < g->npts; ++k) {
      int gx = g->pts[2 * k], gy = g->pts[2 * k + 1];
      if (gx == FONT_PEN_UP) {
        down = 0;
        continue;
      }
      long long x, y;
      p.to_screen(std::llround(pen + (gx - g->left) * f), std::llround((gy - FONT_STROKE_TOP) * f),
                  &x, &y);
      if (down)
        canvas_line(lx, ly, x, y, canvas.color);
      else if (g->npts == 1)
        canvas_plot(x, y, canvas.color);
      lx = x, ly = y, down = 1;
    }
    pen += (g->right - g->left) * f;
  }
}

void draw_text(int x, int y, const char *text) {
  placement p = place(x, y, textwidth(text), textheight(text));
  if (canvas_unseen)
    ;  // nothing to draw for nobody
  else if (canvas.font == SMALL_FONT)
    stroke_text(p, text);
  else
    bitmap_text(p, text);
  canvas_touched();
}

}  // namespace

void outtextxy(int x, int y, const char *text) { draw_text(x, y, text); }

void outtext(const char *text) {
  draw_text(canvas.cpx, canvas.cpy, text);
  if (canvas.dir == HORIZ_DIR && canvas.hjust == LEFT_TEXT) canvas.cpx += textwidth(text);
}

void gfx_msgline(int left, int top, int right, int bottom, const char *text) {
  setcolor(15);
  viewporttype vp;
  getviewsettings(&vp);
  setviewport(left, top, right, bottom, 1);
  clearviewport();
  setviewport(vp.left, vp.top, vp.right, vp.bottom, vp.clip);
  if (!text[0]) return;
  outtextxy(left, top, text);
  gfx_echo_line(text);
}
