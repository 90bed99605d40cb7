// tspview.h: tspview, pictures of a problem set: its map, a tour, two tours
// compared and the big valley of the recorded tours, as SVG, PNG or PDF.
//
// Everything here is plain data in, plain data out: the picture builders
// turn a set, coordinates and tours into a drawing (circles, lines, paths,
// texts with classes), and the two writers turn a drawing into SVG text or,
// through Cairo, into PNG or PDF bytes.  No globals, no exits; the files are
// read and written only by sources.cpp, the command line is main.cpp.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// ---- the inputs ----
struct tv_point {
  double x, y;
};

// A problem set as the pictures need it.  Cities are 0 .. n-1; a trip set's
// stargate is id n, at distance 0 from every city and drawn nowhere.
struct tv_set {
  std::string name;                 // the .MAT file's name, e.g. "CITY12.MAT"
  int n = 0, k = 0;                 // cities, neighbours kept per city
  std::vector<int> nb;              // n x k 0-based neighbour ids, nearest first
  std::vector<int> d;               // n x k distances, in the loader's order (rising)
  std::vector<std::string> labels;  // by city: the "City n label" text, "" where none
  bool trip = false;                // solved as an open path through the stargate
};

// A tour to draw: a ring of city ids (a trip set's ring holds the stargate).
struct tv_tour {
  std::vector<int> ring;
  long long length = 0;
  int rank = 0;      // its rank in the history; 0 for a tour from a file
  int hits = 0;      // hits recorded for it
  std::string name;  // "rank 3" or the file's name, for titles
};

// ---- links.cpp: links, lengths, common links and the valley's figures ----
// The listed distance between a and b (a's list first, then b's); 0 for a
// link through the stargate; -1 when neither lists the other.
int tv_dist(const tv_set &s, int a, int b);
// The lower bound of a tour's length, as the loader computes it: each
// city's two shortest listed links (the stargate counting as its nearest),
// summed over the cities and halved.
long long tv_bound(const tv_set &s);
// The ring of a tour given as 1-based city numbers (a trip set's path may
// leave out the stargate, n + 1), checked to be a tour of s using listed
// links only; its length goes to *length.  False with the message in *err.
bool tv_ring(const tv_set &s, const std::vector<int> &cities, const std::string &from,
             std::vector<int> *ring, long long *length, std::string *err);
// The links of ring a that ring b holds too, counted over every link of a,
// the stargate's included, exactly as TALYX's report 4 counts them.
int tv_common(const std::vector<int> &a, const std::vector<int> &b);
// True when the link x-y (either way) is a link of the ring.
struct tv_adjacency {
  std::vector<int> prev, next;  // by city id
};
tv_adjacency tv_adjacent(const std::vector<int> &ring);
bool tv_haslink(const tv_adjacency &adj, int x, int y);

// The big valley: rank 1 against each other recorded tour.
struct tv_valley {
  std::vector<int> common;     // by rank - 1: links shared with rank 1 (rank 1: all)
  std::vector<double> excess;  // by rank - 1: length over rank 1's, percent
  bool rok = false;            // r is defined: 3 tours or more besides rank 1, both varying
  double r = 0;                // correlation of length with common links, ranks 2 on
};
tv_valley tv_landscape(const std::vector<tv_tour> &tours);

// ---- layout.cpp: placing coordinates on a page ----
// The rigid motion (turn, perhaps a mirror, and shift) that brings from
// onto to with the least sum of squared distances; *rms the residual.
std::vector<tv_point> tv_align(const std::vector<tv_point> &from, const std::vector<tv_point> &to,
                               double *rms);
// Round tick values covering lo .. hi, about `want` of them.
std::vector<double> tv_ticks(double lo, double hi, int want);

// ---- the drawing ----
struct tv_rgb {
  unsigned char r, g, b;
  bool operator==(const tv_rgb &) const = default;
};
enum tv_kind { TV_CIRCLE, TV_LINE, TV_PATH, TV_POLYGON, TV_TEXT, TV_RECT };
enum tv_anchor { TV_START, TV_MIDDLE, TV_END };

// One element of a picture, in page units (SVG pixels, PNG pixels, PDF
// points), y downwards as on the page.
struct tv_mark {
  tv_kind kind = TV_LINE;
  std::string cls;            // the SVG class: city, tour, common, only-a, ...
  std::vector<tv_point> pts;  // circle and text: 1; line: 2; path, polygon: any; rect: 2 corners
  double r = 0;               // circle radius
  bool filled = false, stroked = false;
  tv_rgb fill{0, 0, 0}, stroke{0, 0, 0};
  double width = 1;  // stroke width
  bool dashed = false;
  std::string text;  // text
  double size = 12;  // font size
  tv_anchor anchor = TV_START;
  bool bold = false;
};

struct tv_drawing {
  double w = 0, h = 0;
  tv_rgb background{255, 255, 255};
  std::string title;  // the picture's title line, also the SVG <title>
  std::vector<tv_mark> marks;
};

// The palette (Okabe and Ito's colour-blind-safe colours, chosen so that
// their grey values stay apart too).
namespace tv_colour {
inline constexpr tv_rgb ink{0, 0, 0};
inline constexpr tv_rgb city{0x33, 0x33, 0x33};
inline constexpr tv_rgb tour{0x00, 0x72, 0xB2};    // blue
inline constexpr tv_rgb start{0xD5, 0x5E, 0x00};   // vermillion
inline constexpr tv_rgb common{0x00, 0x00, 0x00};  // black
inline constexpr tv_rgb only_a{0xD5, 0x5E, 0x00};  // vermillion
inline constexpr tv_rgb only_b{0x56, 0xB4, 0xE9};  // sky blue, dashed
inline constexpr tv_rgb grid{0xDD, 0xDD, 0xDD};
inline constexpr tv_rgb label{0x55, 0x55, 0x55};
}  // namespace tv_colour

// ---- build.cpp: the pictures ----
enum tv_labels { TV_LABELS_AUTO, TV_LABELS_NONE, TV_LABELS_NUMBERS, TV_LABELS_NAMES };
struct tv_mapopts {
  tv_labels labels = TV_LABELS_AUTO;  // numbers up to 150 cities, none above
  bool links = false;                 // every listed pair, coloured by its map error
  std::string note;                   // added to the title (where the coordinates came from)
};
// The relative-error classes of --links: upper bounds in percent and colours.
struct tv_errclass {
  double upto;  // percent; the last class has no bound
  tv_rgb colour;
  const char *text;
};
const std::vector<tv_errclass> &tv_errclasses();

tv_drawing tv_draw_map(const tv_set &s, const std::vector<tv_point> &xy, const tv_mapopts &o);
// bound: the set's lower bound (0: none known, no excess shown).
tv_drawing tv_draw_tour(const tv_set &s, const std::vector<tv_point> &xy, const tv_mapopts &o,
                        const tv_tour &t, long long bound);
// The counts of a comparison: links of A in B (TALYX's count), and those of
// each tour the other lacks.
struct tv_counts {
  int common = 0, only_a = 0, only_b = 0;
};
tv_counts tv_compare_counts(const tv_tour &a, const tv_tour &b);
tv_drawing tv_draw_compare(const tv_set &s, const std::vector<tv_point> &xy, const tv_mapopts &o,
                           const tv_tour &a, const tv_tour &b);
tv_drawing tv_draw_valley(const tv_set &s, const std::vector<tv_tour> &tours);

// ---- svg.cpp, render.cpp: the writers ----
// The SVG file's text; tv_svgelement is its <svg> element alone, for a page
// that embeds the picture.
std::string tv_svg(const tv_drawing &d);
// Text made safe for XML and HTML: & < > " as entities, control characters
// left out (line ends kept when newlines is set).
std::string tv_escape(const std::string &text, bool newlines = false);
std::string tv_svgelement(const tv_drawing &d);
// PNG or PDF bytes drawn by Cairo; false with a message when Cairo fails.
bool tv_png(const tv_drawing &d, std::string *bytes, std::string *err);
bool tv_pdf(const tv_drawing &d, std::string *bytes, std::string *err);
// Lets go of Cairo's caches (its fonts) before the program ends, so that a
// leak checker sees nothing held; no drawing may be made after it.
void tv_release();
// A text's width in page units, estimated from DejaVu Sans's average
// advance, so that the SVG does not depend on the fonts installed.
double tv_textwidth(const std::string &text, double size, bool bold);
