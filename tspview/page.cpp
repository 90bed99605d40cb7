// page.cpp: the page frame, mark makers, title and legend (page.h).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "page.h"

pg_frame pg_mapframe(const std::vector<tv_point> &xy, tv_drawing *d) {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (size_t i = 0; i < xy.size(); ++i) {
    const tv_point &p = xy[i];
    if (i == 0 || p.x < x0) x0 = p.x;
    if (i == 0 || p.x > x1) x1 = p.x;
    if (i == 0 || p.y < y0) y0 = p.y;
    if (i == 0 || p.y > y1) y1 = p.y;
  }
  double wide = PG_WIDTH - 2 * PG_MARGIN;
  // One scale for both axes: the larger span fills its room.  A set of one
  // point, or all on one line, is drawn at the centre of that room.
  double xs = x1 > x0 ? wide / (x1 - x0) : 0, ys = y1 > y0 ? PG_MAXPLOT / (y1 - y0) : 0;
  double s = xs > 0 && ys > 0 ? std::min(xs, ys) : std::max(xs, ys);
  if (!(s > 0)) s = 1;
  double plot = y1 > y0 ? (y1 - y0) * s : std::min(wide, PG_MAXPLOT) / 4;
  pg_frame f;
  f.s = s;
  f.ox = PG_MARGIN + (wide - (x1 - x0) * s) / 2 - x0 * s;
  f.oy = PG_TOP + PG_PAD + (y1 > y0 ? (y1 - y0) * s : plot / 2) + y0 * s;
  d->w = PG_WIDTH;
  d->h = std::ceil(PG_TOP + 2 * PG_PAD + plot + PG_LEGEND);
  return f;
}

tv_mark pg_line(const std::string &cls, tv_point a, tv_point b, tv_rgb colour, double width,
                bool dashed) {
  tv_mark m;
  m.kind = TV_LINE;
  m.cls = cls;
  m.pts = {a, b};
  m.stroked = true;
  m.stroke = colour;
  m.width = width;
  m.dashed = dashed;
  return m;
}

tv_mark pg_dot(const std::string &cls, tv_point c, double r, tv_rgb colour) {
  tv_mark m;
  m.kind = TV_CIRCLE;
  m.cls = cls;
  m.pts = {c};
  m.r = r;
  m.filled = true;
  m.fill = colour;
  return m;
}

namespace {

// The length of the UTF-8 sequence at s[i], 0 when it is not one.
size_t pg_utf8len(const std::string &s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

// Texts come from file names and .MAT labels in any code page; both
// writers need UTF-8, so a byte that is not UTF-8 becomes "?".
std::string pg_clean(const std::string &text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    size_t n = pg_utf8len(text, i);
    out += n ? text.substr(i, n) : "?";
    i += n ? n : 1;
  }
  return out;
}

}  // namespace

tv_mark pg_text(const std::string &cls, tv_point at, const std::string &text, double size,
                tv_anchor anchor, tv_rgb colour, bool bold) {
  tv_mark m;
  m.kind = TV_TEXT;
  m.cls = cls;
  m.pts = {at};
  m.text = pg_clean(text);
  m.size = size;
  m.anchor = anchor;
  m.filled = true;
  m.fill = colour;
  m.bold = bold;
  return m;
}

std::string pg_fixed(double v, int decimals) {
  char s[64];
  if (decimals < 0)
    snprintf(s, sizeof s, "%g", v);
  else
    snprintf(s, sizeof s, "%.*f", decimals, v);
  return s;
}

double tv_textwidth(const std::string &text, double size, bool bold) {
  size_t chars = 0;
  for (unsigned char c : text) chars += (c & 0xC0) != 0x80;  // UTF-8 continuation bytes
  return static_cast<double>(chars) * size * (bold ? 0.66 : 0.6);
}

void pg_title(tv_drawing *d, const std::string &title) {
  d->title = pg_clean(title);
  // A long title is set smaller to fit the page's width.
  double room = d->w - PG_MARGIN, size = 15;
  if (tv_textwidth(title, size, true) > room)
    size = std::max(8.0, size * room / tv_textwidth(title, size, true));
  d->marks.push_back(
      pg_text("title", tv_point{PG_MARGIN / 2, 30}, title, size, TV_START, tv_colour::ink, true));
}

void pg_legend(tv_drawing *d, const std::string &lead, const std::vector<pg_entry> &entries) {
  const double size = 12, y = d->h - PG_LEGEND / 2 + 4;
  double x = PG_MARGIN / 2;
  if (!lead.empty()) {
    d->marks.push_back(pg_text("legend", tv_point{x, y}, lead, size));
    x += tv_textwidth(lead, size, false) + 8;
  }
  for (const pg_entry &e : entries) {
    if (e.width > 0) {
      d->marks.push_back(pg_line("legend", tv_point{x, y - 4}, tv_point{x + 22, y - 4}, e.colour,
                                 std::max(e.width, 2.0), e.dashed));
      x += 28;
    } else {
      d->marks.push_back(pg_dot("legend", tv_point{x + 5, y - 4}, 4, e.colour));
      x += 14;
    }
    d->marks.push_back(pg_text("legend", tv_point{x, y}, e.text, size));
    x += tv_textwidth(e.text, size, false) + 16;
  }
}

double pg_dotsize(int n) { return n <= 50 ? 4 : n <= 150 ? 3 : 2; }
double pg_linewidth(int n) { return n <= 100 ? 2.5 : n <= 200 ? 2 : 1.5; }
