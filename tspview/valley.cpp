// valley.cpp: the big-valley picture: one point per recorded tour, x its
// links in common with the best tour (rank 1), y its length over the best's
// in percent, the correlation r of pairly's report written on it.
#include <algorithm>
#include <cmath>

#include "page.h"

namespace {

inline constexpr double VL_HEIGHT = 560;
inline constexpr double VL_LEFT = 80, VL_RIGHT = PG_WIDTH - 30;
inline constexpr double VL_TOP = PG_TOP + 10, VL_BOTTOM = VL_HEIGHT - PG_LEGEND - 40;

struct vl_axes {
  double x0, x1, y0, y1;  // the data range shown
  tv_point at(double x, double y) const {
    return tv_point{VL_LEFT + (x - x0) / (x1 - x0) * (VL_RIGHT - VL_LEFT),
                    VL_BOTTOM - (y - y0) / (y1 - y0) * (VL_BOTTOM - VL_TOP)};
  }
};

// Ranges with a little room, never empty.
vl_axes vl_range(const tv_valley &v) {
  vl_axes a{0, 1, 0, 1};
  a.x0 = *std::min_element(v.common.begin(), v.common.end());
  a.x1 = *std::max_element(v.common.begin(), v.common.end());
  a.y1 = std::max(*std::max_element(v.excess.begin(), v.excess.end()), 0.0);
  a.y0 = std::min(*std::min_element(v.excess.begin(), v.excess.end()), 0.0);
  if (a.x1 - a.x0 < 4) a.x0 = a.x1 - 4;
  if (a.y1 - a.y0 < 0.5) a.y1 = a.y0 + 0.5;
  double px = (a.x1 - a.x0) * 0.05, py = (a.y1 - a.y0) * 0.05;
  a.x0 -= px, a.x1 += px, a.y0 -= py, a.y1 += py;
  return a;
}

void vl_axis(const vl_axes &a, tv_drawing *d) {
  for (double t : tv_ticks(a.x0, a.x1, 8)) {
    tv_point p = a.at(t, a.y0);
    d->marks.push_back(pg_line("grid", {p.x, VL_TOP}, {p.x, VL_BOTTOM}, tv_colour::grid, 1));
    d->marks.push_back(pg_text("tick", {p.x, VL_BOTTOM + 16}, pg_fixed(t, -1), 11, TV_MIDDLE));
  }
  for (double t : tv_ticks(a.y0, a.y1, 6)) {
    tv_point p = a.at(a.x0, t);
    d->marks.push_back(pg_line("grid", {VL_LEFT, p.y}, {VL_RIGHT, p.y}, tv_colour::grid, 1));
    d->marks.push_back(pg_text("tick", {VL_LEFT - 6, p.y + 4}, pg_fixed(t, -1), 11, TV_END));
  }
  tv_mark box;
  box.kind = TV_RECT;
  box.cls = "frame";
  box.pts = {{VL_LEFT, VL_TOP}, {VL_RIGHT, VL_BOTTOM}};
  box.stroked = true;
  box.stroke = tv_colour::ink;
  d->marks.push_back(box);
  d->marks.push_back(pg_text("axis", {(VL_LEFT + VL_RIGHT) / 2, VL_BOTTOM + 36},
                             "links in common with the best tour", 12, TV_MIDDLE));
  d->marks.push_back(pg_text("axis", {PG_MARGIN / 2, VL_TOP - 10}, "length over the best, %", 12));
}

}  // namespace

tv_drawing tv_draw_valley(const tv_set &s, const std::vector<tv_tour> &tours) {
  tv_drawing d;
  d.w = PG_WIDTH;
  d.h = VL_HEIGHT;
  std::string title = s.name + ": " + std::to_string(s.n) + (s.n == 1 ? " city, " : " cities, ") +
                      std::to_string(tours.size()) +
                      (tours.size() == 1 ? " recorded tour" : " recorded tours") +
                      ", the big valley";
  pg_title(&d, title);
  tv_valley v = tv_landscape(tours);
  if (tours.empty()) {
    d.marks.push_back(
        pg_text("note", {PG_WIDTH / 2, VL_HEIGHT / 2}, "no recorded tours", 14, TV_MIDDLE));
    return d;
  }
  vl_axes a = vl_range(v);
  vl_axis(a, &d);
  // The other tours first, the best over them.
  for (size_t r = tours.size(); r-- > 1;)
    d.marks.push_back(pg_dot("tour", a.at(v.common[r], v.excess[r]), 4, tv_colour::tour));
  tv_point best = a.at(v.common[0], v.excess[0]);
  tv_mark mark = pg_dot("best", best, 6, tv_colour::start);
  d.marks.push_back(mark);
  d.marks.push_back(pg_text("best", {best.x - 9, best.y - 8}, "best", 11, TV_END));
  std::string r = v.rok              ? "r = " + pg_fixed(v.r, 3)
                  : tours.size() < 4 ? "r needs 3 tours or more besides the best"
                                     : "r undefined: lengths or common links do not vary";
  d.marks.push_back(pg_text("r", {VL_RIGHT - 8, VL_TOP + 20}, r, 14, TV_END, tv_colour::ink, true));
  pg_legend(&d, "",
            {{tv_colour::tour, 0, false, "recorded tour"},
             {tv_colour::start, 0, false, "best tour (rank 1)"}});
  return d;
}
