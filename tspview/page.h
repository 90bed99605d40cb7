// page.h: the pieces every picture is built from, shared by the builders
// (build.cpp, valley.cpp): the page frame that maps set coordinates onto the
// page with equal scales, and small makers of marks, the title and legend.
#pragma once
#include <string>
#include <vector>

#include "tspview.h"

inline constexpr double PG_WIDTH = 800;    // every picture's width
inline constexpr double PG_MARGIN = 40;    // left, right and below the map
inline constexpr double PG_TOP = 56;       // the title band
inline constexpr double PG_LEGEND = 44;    // the legend band under the map
inline constexpr double PG_PAD = 14;       // room for dots and labels above and below the map
inline constexpr double PG_MAXPLOT = 720;  // the map's largest height

// Set coordinates to page: equal scales, y upwards.
struct pg_frame {
  double s = 1, ox = 0, oy = 0;
  tv_point at(tv_point p) const { return tv_point{ox + p.x * s, oy - p.y * s}; }
};

// The frame of a map of these cities, and the drawing's size.
pg_frame pg_mapframe(const std::vector<tv_point> &xy, tv_drawing *d);

tv_mark pg_line(const std::string &cls, tv_point a, tv_point b, tv_rgb colour, double width,
                bool dashed = false);
tv_mark pg_dot(const std::string &cls, tv_point c, double r, tv_rgb colour);
tv_mark pg_text(const std::string &cls, tv_point at, const std::string &text, double size,
                tv_anchor anchor = TV_START, tv_rgb colour = tv_colour::ink, bool bold = false);
// v with that many decimals; -1: the shortest form (%g).
std::string pg_fixed(double v, int decimals);

// One entry of a legend: a swatch (a short line, or a dot) and its text.
struct pg_entry {
  tv_rgb colour;
  double width;  // line width; 0 for a dot
  bool dashed;
  std::string text;
};
// The title line at the top, and the legend entries in a row along the
// bottom band, after a lead text ("" for none).
void pg_title(tv_drawing *d, const std::string &title);
void pg_legend(tv_drawing *d, const std::string &lead, const std::vector<pg_entry> &entries);

// The sizes of dots, lines and labels for a set of n cities.
double pg_dotsize(int n);
double pg_linewidth(int n);
