// build.cpp: the map, tour and compare pictures.
//
// Each picture is laid down in painting order: the neighbour links of
// --links, the tour's links, the direction marks, the city dots, the start
// city's ring, the labels, then the title and the legend.  A trip set's
// links through the stargate are left out (it has no place on the map); its
// path is drawn open.
//
// A label stands beside its dot on the side farthest, in angle, from the
// links drawn at the dot (the tours' links), or on a plain map from the
// directions to the city's nearest listed neighbours, where links would run.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "page.h"

const std::vector<tv_errclass> &tv_errclasses() {
  // Grey values fall as the error grows, so greyscale keeps the order.
  static const std::vector<tv_errclass> classes = {
      {2, {0xBB, 0xBB, 0xBB}, "up to 2%"},
      {5, {0xE6, 0x9F, 0x00}, "2-5%"},
      {10, {0xD5, 0x5E, 0x00}, "5-10%"},
      {0, {0x00, 0x00, 0x00}, "over 10%"},
  };
  return classes;
}

namespace {

const tv_errclass &bd_errclass(double percent) {
  const std::vector<tv_errclass> &c = tv_errclasses();
  for (size_t i = 0; i + 1 < c.size(); ++i)
    if (percent <= c[i].upto) return c[i];
  return c.back();
}

bool bd_lists(const tv_set &s, int a, int b) {
  for (int q = 0; q < s.k; ++q)
    if (s.nb[static_cast<size_t>(a * s.k + q)] == b) return true;
  return false;
}

// Every listed pair once, coloured by |map - listed| / listed.
void bd_links(const tv_set &s, const std::vector<tv_point> &xy, const pg_frame &f, tv_drawing *d) {
  for (int i = 0; i < s.n; ++i)
    for (int q = 0; q < s.k; ++q) {
      int j = s.nb[static_cast<size_t>(i * s.k + q)];
      if (j < 0 || j >= s.n || j == i) continue;
      // A pair listed both ways is drawn from the lower city's list only.
      if (j < i && bd_lists(s, j, i)) continue;
      double listed = s.d[static_cast<size_t>(i * s.k + q)];
      double map = std::hypot(xy[static_cast<size_t>(i)].x - xy[static_cast<size_t>(j)].x,
                              xy[static_cast<size_t>(i)].y - xy[static_cast<size_t>(j)].y);
      double err = listed > 0 ? 100.0 * std::fabs(map - listed) / listed : map > 0 ? 1e9 : 0;
      d->marks.push_back(pg_line("neighbour", f.at(xy[static_cast<size_t>(i)]),
                                 f.at(xy[static_cast<size_t>(j)]), bd_errclass(err).colour, 0.8));
    }
}

void bd_cities(const tv_set &s, const std::vector<tv_point> &xy, const pg_frame &f, tv_drawing *d) {
  double r = pg_dotsize(s.n);
  for (int i = 0; i < s.n; ++i)
    d->marks.push_back(pg_dot("city", f.at(xy[static_cast<size_t>(i)]), r, tv_colour::city));
}

std::string bd_labeltext(const tv_set &s, int i, tv_labels how) {
  if (how == TV_LABELS_NAMES && static_cast<size_t>(i) < s.labels.size() &&
      !s.labels[static_cast<size_t>(i)].empty())
    return s.labels[static_cast<size_t>(i)];
  return std::to_string(i + 1);
}

// The cities whose links meet at each city's dot: the drawn tours' links,
// or where no tour is drawn the city's nearest three listed neighbours.
using bd_near = std::vector<std::vector<int>>;

bd_near bd_listed(const tv_set &s) {
  bd_near near(static_cast<size_t>(s.n));
  for (int i = 0; i < s.n; ++i)
    for (int q = 0; q < s.k && near[static_cast<size_t>(i)].size() < 3; ++q) {
      int j = s.nb[static_cast<size_t>(i * s.k + q)];
      if (j >= 0 && j < s.n && j != i) near[static_cast<size_t>(i)].push_back(j);
    }
  return near;
}

void bd_addring(const tv_set &s, const std::vector<int> &ring, bd_near *near) {
  for (size_t j = 0; j < ring.size(); ++j) {
    int a = ring[j], b = ring[(j + 1) % ring.size()];
    if (a == b || a >= s.n || b >= s.n) continue;
    (*near)[static_cast<size_t>(a)].push_back(b);
    (*near)[static_cast<size_t>(b)].push_back(a);
  }
}

// The one of eight directions (0 east, counter-clockwise, in eighths of a
// turn) farthest in angle from the cities near city i.
int bd_side(const std::vector<tv_point> &xy, int i, const std::vector<int> &near) {
  std::vector<double> away;
  for (int j : near) {
    double dx = xy[static_cast<size_t>(j)].x - xy[static_cast<size_t>(i)].x;
    double dy = xy[static_cast<size_t>(j)].y - xy[static_cast<size_t>(i)].y;
    if (dx != 0 || dy != 0) away.push_back(std::atan2(dy, dx));
  }
  int best = 1;  // up and to the right when nothing is near
  double room = -1;
  for (int dir = 0; dir < 8; ++dir) {
    double a = dir * std::numbers::pi / 4, gap = 4;
    for (double b : away) {
      double diff = std::fabs(std::remainder(a - b, 2 * std::numbers::pi));
      gap = std::min(gap, diff);
    }
    if (gap > room + 1e-9) room = gap, best = dir;
  }
  return best;
}

void bd_labels(const tv_set &s, const std::vector<tv_point> &xy, const pg_frame &f, tv_labels how,
               const bd_near &near, tv_drawing *d) {
  if (how == TV_LABELS_AUTO) how = s.n <= 150 ? TV_LABELS_NUMBERS : TV_LABELS_NONE;
  if (how == TV_LABELS_NONE) return;
  double size = s.n <= 50 ? 11 : 8, off = pg_dotsize(s.n) + 2;
  static const int ex[8] = {1, 1, 0, -1, -1, -1, 0, 1}, ey[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  for (int i = 0; i < s.n; ++i) {
    int dir = bd_side(xy, i, near[static_cast<size_t>(i)]);
    tv_point c = f.at(xy[static_cast<size_t>(i)]);
    tv_anchor anchor = ex[dir] > 0 ? TV_START : ex[dir] < 0 ? TV_END : TV_MIDDLE;
    // ey is upwards on the map; a text's point is its baseline.
    double y = ey[dir] > 0 ? c.y - off : ey[dir] < 0 ? c.y + off + size * 0.75 : c.y + size * 0.35;
    d->marks.push_back(pg_text("label", tv_point{c.x + ex[dir] * off, y}, bd_labeltext(s, i, how),
                               size, anchor, tv_colour::label));
  }
}

// A small arrowhead at the middle of the link a -> b.
tv_mark bd_arrow(tv_point a, tv_point b, double width, tv_rgb colour) {
  double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  tv_mark m;
  m.kind = TV_POLYGON;
  m.cls = "direction";
  m.filled = true;
  m.fill = colour;
  if (len <= 0) return m;
  double ux = dx / len, uy = dy / len, size = std::min(3 * width + 3, len / 3);
  tv_point tip{(a.x + b.x) / 2 + ux * size / 2, (a.y + b.y) / 2 + uy * size / 2};
  tv_point base{tip.x - ux * size, tip.y - uy * size};
  m.pts = {tip,
           {base.x - uy * size / 2, base.y + ux * size / 2},
           {base.x + uy * size / 2, base.y - ux * size / 2}};
  return m;
}

bool bd_drawn(const tv_set &s, int a, int b) { return a != b && a < s.n && b < s.n; }

// The map's common parts: frame, neighbour links.
pg_frame bd_begin(const tv_set &s, const std::vector<tv_point> &xy, const tv_mapopts &o,
                  tv_drawing *d) {
  pg_frame f = pg_mapframe(xy, d);
  if (o.links) bd_links(s, xy, f, d);
  return f;
}

// Dots, labels, title and legend over what is drawn (the tours' rings
// keep the labels off their links).
void bd_end(const tv_set &s, const std::vector<tv_point> &xy, const tv_mapopts &o,
            const pg_frame &f, const std::string &what, std::vector<pg_entry> legend,
            const std::vector<const tv_tour *> &tours, tv_drawing *d) {
  bd_cities(s, xy, f, d);
  bd_near near = tours.empty() ? bd_listed(s) : bd_near(static_cast<size_t>(s.n));
  for (const tv_tour *t : tours) bd_addring(s, t->ring, &near);
  bd_labels(s, xy, f, o.labels, near, d);
  std::string title = s.name + ": " + std::to_string(s.n) + (s.n == 1 ? " city, " : " cities, ");
  pg_title(d, title + what + (o.note.empty() ? "" : ", " + o.note));
  legend.insert(legend.begin(), pg_entry{tv_colour::city, 0, false, "city"});
  if (o.links) {
    pg_legend(d, "", legend);
    std::vector<pg_entry> scale;
    for (const tv_errclass &c : tv_errclasses()) scale.push_back({c.colour, 1, false, c.text});
    // The error scale has a row of its own, under the first.
    tv_drawing row;
    row.h = d->h + 20;
    pg_legend(&row, "map against matrix:", scale);
    d->h += 20;
    d->marks.insert(d->marks.end(), row.marks.begin(), row.marks.end());
  } else {
    pg_legend(d, "", legend);
  }
}

std::string bd_pct(double v) { return pg_fixed(v, 2) + "%"; }

}  // namespace

tv_drawing tv_draw_map(const tv_set &s, const std::vector<tv_point> &xy, const tv_mapopts &o) {
  tv_drawing d;
  pg_frame f = bd_begin(s, xy, o, &d);
  bd_end(s, xy, o, f, o.links ? "map and listed links" : "map", {}, {}, &d);
  return d;
}

tv_drawing tv_draw_tour(const tv_set &s, const std::vector<tv_point> &xy, const tv_mapopts &o,
                        const tv_tour &t, long long bound) {
  tv_drawing d;
  pg_frame f = bd_begin(s, xy, o, &d);
  double width = pg_linewidth(s.n);
  size_t k = t.ring.size();
  // An arrow on about every twentieth link, the first one out of the start.
  size_t every = std::max<size_t>(1, k / 20);
  std::vector<tv_mark> arrows;
  for (size_t j = 0; j < k; ++j) {
    int a = t.ring[j], b = t.ring[(j + 1) % k];
    if (!bd_drawn(s, a, b)) continue;
    tv_point pa = f.at(xy[static_cast<size_t>(a)]), pb = f.at(xy[static_cast<size_t>(b)]);
    d.marks.push_back(pg_line("tour", pa, pb, tv_colour::tour, width));
    if (j % every == 0) arrows.push_back(bd_arrow(pa, pb, width, tv_colour::tour));
  }
  d.marks.insert(d.marks.end(), arrows.begin(), arrows.end());
  int first = -1;
  for (int c : t.ring)
    if (c < s.n && first < 0) first = c;
  std::string what =
      t.name + (s.trip ? " (trip path)" : "") + ": length " + std::to_string(t.length);
  if (bound > 0)
    what += ", " +
            bd_pct(100.0 * (static_cast<double>(t.length) - static_cast<double>(bound)) /
                   static_cast<double>(bound)) +
            " over the bound " + std::to_string(bound);
  if (t.rank > 0) what += ", " + std::to_string(t.hits) + (t.hits == 1 ? " hit" : " hits");
  std::vector<pg_entry> legend = {{tv_colour::tour, width, false, s.trip ? "path" : "tour"},
                                  {tv_colour::start, 0, false, "start"}};
  bd_end(s, xy, o, f, what, legend, {&t}, &d);
  if (first >= 0) {
    // The start ring goes over the dots, under the labels and title.
    tv_mark ring = pg_dot("start", f.at(xy[static_cast<size_t>(first)]), pg_dotsize(s.n) + 3,
                          tv_colour::start);
    ring.filled = false;
    ring.stroked = true;
    ring.stroke = tv_colour::start;
    ring.width = 2;
    auto at = std::find_if(d.marks.begin(), d.marks.end(),
                           [](const tv_mark &m) { return m.cls == "label" || m.cls == "title"; });
    d.marks.insert(at, ring);
  }
  return d;
}

tv_counts tv_compare_counts(const tv_tour &a, const tv_tour &b) {
  tv_counts c;
  c.common = tv_common(a.ring, b.ring);
  c.only_a = static_cast<int>(a.ring.size()) - c.common;
  c.only_b = static_cast<int>(b.ring.size()) - tv_common(b.ring, a.ring);
  return c;
}

tv_drawing tv_draw_compare(const tv_set &s, const std::vector<tv_point> &xy, const tv_mapopts &o,
                           const tv_tour &a, const tv_tour &b) {
  tv_drawing d;
  pg_frame f = bd_begin(s, xy, o, &d);
  double width = pg_linewidth(s.n);
  tv_adjacency inb = tv_adjacent(b.ring), ina = tv_adjacent(a.ring);
  std::vector<tv_mark> common, onlya, onlyb;
  for (size_t j = 0; j < a.ring.size(); ++j) {
    int x = a.ring[j], y = a.ring[(j + 1) % a.ring.size()];
    if (!bd_drawn(s, x, y)) continue;
    tv_point px = f.at(xy[static_cast<size_t>(x)]), py = f.at(xy[static_cast<size_t>(y)]);
    if (tv_haslink(inb, x, y))
      common.push_back(pg_line("common", px, py, tv_colour::common, width));
    else
      onlya.push_back(pg_line("only-a", px, py, tv_colour::only_a, width));
  }
  for (size_t j = 0; j < b.ring.size(); ++j) {
    int x = b.ring[j], y = b.ring[(j + 1) % b.ring.size()];
    if (!bd_drawn(s, x, y) || tv_haslink(ina, x, y)) continue;
    onlyb.push_back(pg_line("only-b", f.at(xy[static_cast<size_t>(x)]),
                            f.at(xy[static_cast<size_t>(y)]), tv_colour::only_b, width, true));
  }
  for (auto *group : {&common, &onlya, &onlyb})
    d.marks.insert(d.marks.end(), group->begin(), group->end());
  tv_counts c = tv_compare_counts(a, b);
  std::string what = "A " + a.name + " (" + std::to_string(a.length) + ") against B " + b.name +
                     " (" + std::to_string(b.length) + ")";
  if (s.trip) what += ", the stargate's links counted, not drawn";
  std::vector<pg_entry> legend = {
      {tv_colour::common, width, false, "common " + std::to_string(c.common)},
      {tv_colour::only_a, width, false, "only in A " + std::to_string(c.only_a)},
      {tv_colour::only_b, width, true, "only in B " + std::to_string(c.only_b)}};
  bd_end(s, xy, o, f, what, legend, {&a, &b}, &d);
  return d;
}
