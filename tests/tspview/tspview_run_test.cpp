// tspview run as a user would, in scratch folders: the SVG parsed for its
// elements, the PNG read back pixel by pixel, the PDF made, every refusal
// (status, message, no file left) and the command line.
#include <gtest/gtest.h>

#include <cairo.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "files.h"
#include "history.h"
#include "matfile.h"
#include "progtest.h"

namespace {

// ---- fixtures ----
std::string vxy_text(const std::string &stem, const std::vector<mat_point> &p) {
  std::string s = stem + " - Virtual XY coordinates for " + std::to_string(p.size()) +
                  " cities.  See also " + stem + ".MAT\r\n---\r\n";
  char line[64];
  for (size_t i = 0; i < p.size(); ++i) {
    snprintf(line, sizeof line, "%3zu %7.0f %7.0f\r\n", i + 1, p[i].first, p[i].second);
    s += line;
  }
  return s;
}

std::string tor_text(const std::vector<int> &cities) {
  std::string s = "a tour\r\n---\r\n";
  for (size_t i = 0; i < cities.size(); ++i)
    s += std::to_string(i + 1) + " " + std::to_string(cities[i]) + "\r\n";
  return s;
}

// Eight cities on a circle of radius 1000, each listing its four nearest
// (two on each side).
std::vector<mat_point> ring8() { return mat_ring_points(8); }

// ---- the SVG, parsed ----
struct element {
  std::string name, cls, text;
  std::map<std::string, std::string> attr;
  double num(const char *a) const { return std::stod(attr.at(a)); }
};

std::vector<element> parse_svg(const std::string &svg) {
  std::vector<element> out;
  xmlDocPtr doc =
      xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "x.svg", nullptr, XML_PARSE_NONET);
  EXPECT_NE(doc, nullptr) << "not well-formed XML";
  if (!doc) return out;
  xmlNodePtr root = xmlDocGetRootElement(doc);
  EXPECT_STREQ(reinterpret_cast<const char *>(root->name), "svg");
  for (xmlNodePtr n = root->children; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    element e;
    e.name = reinterpret_cast<const char *>(n->name);
    for (xmlAttrPtr a = n->properties; a; a = a->next) {
      xmlChar *v = xmlNodeListGetString(doc, a->children, 1);
      e.attr[reinterpret_cast<const char *>(a->name)] = v ? reinterpret_cast<char *>(v) : "";
      xmlFree(v);
    }
    e.cls = e.attr.count("class") ? e.attr["class"] : "";
    xmlChar *t = xmlNodeGetContent(n);
    e.text = t ? reinterpret_cast<char *>(t) : "";
    xmlFree(t);
    out.push_back(e);
  }
  xmlFreeDoc(doc);
  return out;
}

std::vector<element> of_class(const std::vector<element> &all, const std::string &name,
                              const std::string &cls) {
  std::vector<element> out;
  for (const element &e : all)
    if (e.name == name && e.cls == cls) out.push_back(e);
  return out;
}

bool has_text(const std::vector<element> &all, const std::string &text) {
  for (const element &e : all)
    if (e.name == "text" && e.text == text) return true;
  return false;
}

// ---- the PNG, read back ----
struct rgb {
  int r, g, b;
};
struct image {
  int w = 0, h = 0;
  std::vector<rgb> px;
  rgb at(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
};

image read_png(const std::string &path) {
  image im;
  cairo_surface_t *s = cairo_image_surface_create_from_png(path.c_str());
  EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << path;
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return im;
  cairo_surface_flush(s);
  im.w = cairo_image_surface_get_width(s);
  im.h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  const unsigned char *d = cairo_image_surface_get_data(s);
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) {
      uint32_t v;
      memcpy(&v, d + y * stride + 4 * x, 4);
      im.px.push_back({static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255),
                       static_cast<int>(v & 255)});
    }
  cairo_surface_destroy(s);
  return im;
}

bool near_colour(rgb a, rgb b, int tol = 40) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

const rgb TOUR{0x00, 0x72, 0xB2}, WHITE{255, 255, 255};

class View : public ProgTest {
 protected:
  View() : ProgTest("tspview") {}
  void ok(const std::vector<std::string> &args) {
    run(args);
    ASSERT_EQ(res.status, 0) << res.err;
  }
  void set(const std::string &stem, const std::vector<mat_point> &p, int depth) {
    write_file(dir.file(stem + ".MAT"), mat_from_points(p, depth));
    write_file(dir.file(stem + ".VXY"), vxy_text(stem, p));
  }
  // A registry holding one set with these tours (records 0, 1, ...).
  void history(const std::string &mat, int n, const std::vector<std::vector<int16_t>> &tours,
               const std::vector<int32_t> &lengths, int trip = 0) {
    hist_registry reg;
    reg.ntourmap = static_cast<int16_t>(tours.size());
    hist_block b{static_cast<int16_t>(n), mat, 1000, static_cast<int16_t>(trip), {}};
    for (size_t r = 0; r < tours.size(); ++r)
      b.maps.push_back({lengths[r], static_cast<int16_t>(r + 1), static_cast<int16_t>(r)});
    reg.blocks.push_back(b);
    write_file(dir.file("TOURSET.BIN"), hist_tourset_bytes(reg));
    write_file(dir.file("TOURMAP.BIN"), hist_tourmap_bytes(tours));
  }
  std::vector<element> svg(const std::string &name) { return parse_svg(read_file(dir.file(name))); }
};

TEST_F(View, MapDrawsEveryCityWithEqualScales) {
  // A square set draws a square: equal scales on both axes.
  set("SQ", {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, 3);
  ok({"map", "SQ.MAT"});
  EXPECT_EQ(res.out, "SQ-map.svg: SQ.MAT: 4 cities, map, coordinates SQ.VXY\n");
  std::vector<element> e = svg("SQ-map.svg");
  std::vector<element> dots = of_class(e, "circle", "city");
  ASSERT_EQ(dots.size(), 4u);
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const element &d : dots) {
    x0 = std::min(x0, d.num("cx")), x1 = std::max(x1, d.num("cx"));
    y0 = std::min(y0, d.num("cy")), y1 = std::max(y1, d.num("cy"));
  }
  EXPECT_GT(x1 - x0, 300);
  EXPECT_NEAR(x1 - x0, y1 - y0, 1.0);
  // y upwards: city 1 (0, 0) lies below city 4 (0, 1000).
  EXPECT_GT(dots[0].num("cy"), dots[3].num("cy"));
  // Labels: numbers for a small set.
  EXPECT_EQ(of_class(e, "text", "label").size(), 4u);
  EXPECT_TRUE(has_text(e, "4"));
  EXPECT_EQ(of_class(e, "text", "title").at(0).text, "SQ.MAT: 4 cities, map, coordinates SQ.VXY");

  // The PNG: the dots' pixels span a square too, within one pixel.
  ok({"map", "SQ.MAT", "-o", "sq.png"});
  image im = read_png(dir.file("sq.png"));
  ASSERT_GT(im.w, 0);
  int px0 = im.w, px1 = -1, py0 = im.h, py1 = -1;
  for (int y = 56; y < im.h - 44; ++y)  // between the title and the legend
    for (int x = 0; x < im.w; ++x)
      if (near_colour(im.at(x, y), {0x33, 0x33, 0x33}, 20)) {
        px0 = std::min(px0, x), px1 = std::max(px1, x);
        py0 = std::min(py0, y), py1 = std::max(py1, y);
      }
  ASSERT_GE(px1, 0);
  EXPECT_NEAR(px1 - px0, py1 - py0, 1);
  EXPECT_GT(px1 - px0, 300);
}

TEST_F(View, TourPngCarriesTheTourColourOnEveryLink) {
  set("RING8", ring8(), 4);
  history("RING8.MAT", 8, {{0, 1, 2, 3, 4, 5, 6, 7}}, {6123});
  ok({"tour", "RING8.MAT"});
  ok({"tour", "RING8.MAT", "-o", "t.png"});
  std::vector<element> e = svg("RING8-tour1.svg");
  std::vector<element> links = of_class(e, "line", "tour");
  ASSERT_EQ(links.size(), 8u);
  EXPECT_EQ(of_class(e, "circle", "start").size(), 1u);
  EXPECT_FALSE(of_class(e, "polygon", "direction").empty());
  // The bound is the registry's (1000), not the matrix's.
  EXPECT_NE(e.front().text.find("rank 1: length 6123, 512.30% over the bound 1000, 1 hit"),
            std::string::npos)
      << e.front().text;
  image im = read_png(dir.file("t.png"));
  ASSERT_GT(im.w, 0);
  double cx = 0, cy = 0;
  for (const element &l : links) {
    double mx = (l.num("x1") + l.num("x2")) / 2, my = (l.num("y1") + l.num("y2")) / 2;
    rgb got = im.at(static_cast<int>(mx), static_cast<int>(my));
    EXPECT_TRUE(near_colour(got, TOUR))
        << "link midpoint " << mx << "," << my << ": " << got.r << " " << got.g << " " << got.b;
    cx += l.num("x1") / 8, cy += l.num("y1") / 8;
  }
  // The circle's centre lies away from every link.
  rgb mid = im.at(static_cast<int>(cx), static_cast<int>(cy));
  EXPECT_TRUE(near_colour(mid, WHITE, 0)) << mid.r << " " << mid.g << " " << mid.b;
}

TEST_F(View, TourFromAFileAndATripPathDrawnOpen) {
  set("RING8", ring8(), 4);
  write_file(dir.file("RING8.TOR"), tor_text({1, 2, 4, 3, 5, 6, 7, 8}));
  ok({"tour", "RING8.MAT", "RING8.TOR"});  // no registry: a tour set
  std::vector<element> e = svg("RING8-tour-RING8.svg");
  EXPECT_EQ(of_class(e, "line", "tour").size(), 8u);
  // Unregistered, the bound is the loader's: each city's two shortest
  // listed links (the sides of the octagon, 765), summed and halved.
  double side = std::lround(2000 * std::sin(M_PI / 8)),
         cross = std::lround(2000 * std::sin(M_PI / 4));
  long long len = std::llround(6 * side + 2 * cross);  // 1-2-4-3-5: two sides become two crossings
  EXPECT_NE(e.front().text.find("RING8.TOR: length " + std::to_string(len)), std::string::npos)
      << e.front().text;
  EXPECT_NE(e.front().text.find("over the bound " + std::to_string(std::llround(8 * side))),
            std::string::npos)
      << e.front().text;
  // A trip set: the path without the stargate's two links.
  history("RING8.MAT", 8, {{8, 0, 1, 2, 3, 4, 5, 6, 7}}, {5000}, 1);
  ok({"tour", "RING8.MAT", "--rank", "1", "-o", "trip.svg"});
  EXPECT_EQ(of_class(svg("trip.svg"), "line", "tour").size(), 7u);
}

// The links of a ring, each as an ordered pair.
std::set<std::pair<int, int>> links_of(const std::vector<int16_t> &t) {
  std::set<std::pair<int, int>> s;
  for (size_t i = 0; i < t.size(); ++i) {
    int a = t[i], b = t[(i + 1) % t.size()];
    s.insert({std::min(a, b), std::max(a, b)});
  }
  return s;
}

TEST_F(View, CompareCountsAndClassesEveryLink) {
  set("RING8", ring8(), 4);
  std::vector<int16_t> a = {0, 1, 2, 3, 4, 5, 6, 7}, b = {0, 2, 1, 3, 5, 4, 6, 7};
  history("RING8.MAT", 8, {a, b}, {6200, 6900});
  ok({"compare", "RING8.MAT", "1", "2", "--links"});
  std::set<std::pair<int, int>> la = links_of(a), lb = links_of(b);
  int common = 0;
  for (auto l : la) common += lb.count(l) > 0;
  std::vector<element> e = svg("RING8-compare-1-2.svg");
  EXPECT_EQ(of_class(e, "line", "common").size(), static_cast<size_t>(common));
  EXPECT_EQ(of_class(e, "line", "only-a").size(), la.size() - common);
  EXPECT_EQ(of_class(e, "line", "only-b").size(), lb.size() - common);
  EXPECT_TRUE(has_text(e, "common " + std::to_string(common)));
  EXPECT_TRUE(has_text(e, "only in A " + std::to_string(la.size() - common)));
  EXPECT_TRUE(has_text(e, "only in B " + std::to_string(lb.size() - common)));
  // --links: each listed pair once (a ring of 8 listing 2 on each side: 16).
  EXPECT_EQ(of_class(e, "line", "neighbour").size(), 16u);
  // The PNG shows the same: each common link black, each link only in A
  // vermillion, at its midpoint.
  ok({"compare", "RING8.MAT", "1", "2", "-o", "c.png"});
  image im = read_png(dir.file("c.png"));
  ASSERT_GT(im.w, 0);
  e = svg("RING8-compare-1-2.svg");
  for (auto [cls, colour] : {std::pair<const char *, rgb>{"common", {0, 0, 0}},
                             std::pair<const char *, rgb>{"only-a", {0xD5, 0x5E, 0x00}}})
    for (const element &l : of_class(e, "line", cls)) {
      rgb got = im.at(static_cast<int>((l.num("x1") + l.num("x2")) / 2),
                      static_cast<int>((l.num("y1") + l.num("y2")) / 2));
      EXPECT_TRUE(near_colour(got, colour)) << cls << ": " << got.r << " " << got.g << " " << got.b;
    }

  // A trip set: the counts take the stargate (8) as TALYX does; its links
  // are not drawn.
  std::vector<int16_t> ta = {8, 0, 1, 2, 3, 4, 5, 6, 7}, tb = {8, 7, 6, 5, 4, 3, 1, 2, 0};
  history("RING8.MAT", 8, {ta, tb}, {5200, 5900}, 1);
  ok({"compare", "RING8.MAT", "1", "2", "-o", "trip.svg"});
  std::set<std::pair<int, int>> pa = links_of(ta), pb = links_of(tb);
  int shared = 0, drawn = 0;
  for (auto l : pa) shared += pb.count(l) > 0, drawn += pb.count(l) > 0 && l.second < 8;
  e = svg("trip.svg");
  EXPECT_TRUE(has_text(e, "common " + std::to_string(shared))) << shared;
  EXPECT_TRUE(has_text(e, "only in A " + std::to_string(9 - shared)));
  EXPECT_EQ(of_class(e, "line", "common").size(), static_cast<size_t>(drawn));
  EXPECT_EQ(of_class(e, "line", "common").size() + of_class(e, "line", "only-a").size(), 7u);
}

// Pearson's r of length against common links with rank 1, ranks 2 on.
double pearson(const std::vector<double> &x, const std::vector<double> &y) {
  double n = static_cast<double>(x.size()), mx = 0, my = 0;
  for (size_t i = 0; i < x.size(); ++i) mx += x[i] / n, my += y[i] / n;
  double sxy = 0, sxx = 0, syy = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    sxy += (x[i] - mx) * (y[i] - my);
    sxx += (x[i] - mx) * (x[i] - mx);
    syy += (y[i] - my) * (y[i] - my);
  }
  return sxy / std::sqrt(sxx * syy);
}

TEST_F(View, ValleyWritesPairlysR) {
  set("RING8", ring8(), 4);
  std::vector<std::vector<int16_t>> t = {{0, 1, 2, 3, 4, 5, 6, 7},
                                         {0, 2, 1, 3, 4, 5, 6, 7},
                                         {0, 2, 1, 3, 5, 4, 6, 7},
                                         {1, 0, 2, 3, 5, 4, 7, 6},
                                         {0, 1, 2, 3, 4, 5, 7, 6}};
  std::vector<int32_t> len = {6000, 6400, 6900, 7300, 6300};
  history("RING8.MAT", 8, t, len);
  ok({"valley", "RING8.MAT"});
  std::vector<double> x, y;
  for (size_t r = 1; r < t.size(); ++r) {
    int c = 0;
    for (auto l : links_of(t[0])) c += links_of(t[r]).count(l) > 0;
    x.push_back(len[r]);
    y.push_back(c);
  }
  char want[32];
  snprintf(want, sizeof want, "r = %.3f", pearson(x, y));
  std::vector<element> e = svg("RING8-valley.svg");
  EXPECT_TRUE(has_text(e, want)) << want;
  EXPECT_EQ(of_class(e, "circle", "tour").size(), 4u);
  EXPECT_EQ(of_class(e, "circle", "best").size(), 1u);

  // Two tours besides the best are too few for r.
  history("RING8.MAT", 8, {t[0], t[1], t[2]}, {6000, 6400, 6900});
  ok({"valley", "RING8.MAT", "-o", "v3.svg"});
  EXPECT_TRUE(has_text(svg("v3.svg"), "r needs 3 tours or more besides the best"));
  EXPECT_EQ(of_class(svg("v3.svg"), "circle", "tour").size(), 2u);
}

TEST_F(View, PngAndPdfAreMadeAndTheSameInputGivesTheSameBytes) {
  set("RING8", ring8(), 4);
  history("RING8.MAT", 8, {{0, 1, 2, 3, 4, 5, 6, 7}}, {6123});
  for (const char *name : {"a.svg", "a.png", "a.pdf", "v.pdf"}) {
    std::string cmd = name[0] == 'v' ? "valley" : "tour";
    ok({cmd, "RING8.MAT", "-o", name});
    std::string first = read_file(dir.file(name));
    ok({cmd, "RING8.MAT", "-o", name});
    EXPECT_EQ(read_file(dir.file(name)), first) << name;
    EXPECT_GT(first.size(), 500u) << name;
  }
  std::string pdf = read_file(dir.file("a.pdf"));
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_NE(pdf.find("/CreationDate (20000101000000Z)"), std::string::npos);
  EXPECT_EQ(read_file(dir.file("a.png")).substr(1, 3), "PNG");
}

TEST_F(View, NamesLabelsAndAFolderPart) {
  std::vector<mat_point> p = ring8();
  std::string mat = mat_from_points(p, 4);
  size_t at = mat.find("City 3\r\n");
  mat.replace(at, 8, "City 3  Cork\r\n");
  ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0777), 0);
  write_file(dir.file("sub/RING8.MAT"), mat);
  write_file(dir.file("sub/ring8.vxy"), vxy_text("RING8", p));  // found whatever its case
  std::string here = dir.path();
  {
    // The registry of the .MAT's folder is read.
    hist_registry reg;
    reg.ntourmap = 1;
    reg.blocks.push_back({8, "RING8.MAT", 1000, 0, {{6100, 2, 0}}});
    write_file(dir.file("sub/TOURSET.BIN"), hist_tourset_bytes(reg));
    write_file(dir.file("sub/TOURMAP.BIN"), hist_tourmap_bytes({{0, 1, 2, 3, 4, 5, 6, 7}}));
  }
  ok({"tour", "sub/RING8.MAT", "--labels", "names"});
  std::vector<element> e = svg("sub/RING8-tour1.svg");
  EXPECT_TRUE(has_text(e, "Cork"));
  EXPECT_TRUE(has_text(e, "4"));
  EXPECT_FALSE(has_text(e, "3"));
  EXPECT_NE(e.front().text.find("2 hits"), std::string::npos) << e.front().text;
  ok({"map", "sub/RING8.MAT", "--labels", "none", "-o", "plain.svg"});
  EXPECT_TRUE(of_class(svg("plain.svg"), "text", "label").empty());
}

TEST_F(View, LabelsByDefaultUpTo150CitiesAndTheOperandInAnyCase) {
  for (int n : {150, 151}) {
    std::string stem = "RING" + std::to_string(n);
    set(stem, mat_ring_points(n), 4);
    ok({"map", "ring" + std::to_string(n) + ".mat"});  // found as RING150.MAT, named after it
    std::vector<element> e = svg(stem + "-map.svg");
    EXPECT_EQ(of_class(e, "circle", "city").size(), static_cast<size_t>(n));
    EXPECT_EQ(of_class(e, "text", "label").size(), n <= 150 ? 150u : 0u) << n;
  }
  ok({"map", "RING151.MAT", "--labels", "numbers", "-o", "numbered.svg"});
  EXPECT_EQ(of_class(svg("numbered.svg"), "text", "label").size(), 151u);
}

TEST_F(View, AlignTurnsTheMapOntoTheTruth) {
  std::vector<mat_point> p = {{0, 0}, {400, 0}, {400, 300}, {100, 500}, {-200, 200}};
  write_file(dir.file("F5.MAT"), mat_from_points(p, 4));
  // The map is the truth mirrored and turned a quarter.
  std::vector<mat_point> m;
  for (auto q : p) m.emplace_back(q.second + 5000, q.first);
  write_file(dir.file("F5.VXY"), vxy_text("F5", m));
  std::string tsp =
      "NAME : f5\nTYPE : TSP\nDIMENSION : 5\nEDGE_WEIGHT_TYPE : EUC_2D\n"
      "NODE_COORD_SECTION\n";
  for (size_t i = 0; i < p.size(); ++i)
    tsp += std::to_string(i + 1) + " " + std::to_string(static_cast<int>(p[i].first)) + " " +
           std::to_string(static_cast<int>(p[i].second)) + "\n";
  write_file(dir.file("f5.tsp"), tsp + "EOF\n");
  ok({"map", "F5.MAT", "--align", "f5.tsp", "-o", "aligned.svg"});
  ok({"map", "F5.MAT", "--coords", "f5.tsp", "-o", "truth.svg"});
  std::vector<element> a = of_class(svg("aligned.svg"), "circle", "city");
  std::vector<element> t = of_class(svg("truth.svg"), "circle", "city");
  ASSERT_EQ(a.size(), 5u);
  ASSERT_EQ(t.size(), 5u);
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i].num("cx"), t[i].num("cx"), 0.02) << i;
    EXPECT_NEAR(a[i].num("cy"), t[i].num("cy"), 0.02) << i;
  }
}

TEST_F(View, RefusalsSayWhyAndLeaveNoFile) {
  set("RING8", ring8(), 4);
  write_file(dir.file("NOMAP.MAT"), mat_from_points(ring8(), 4));
  write_file(dir.file("BAD.TOR"), tor_text({1, 5, 2, 3, 4, 6, 7, 8}));
  write_file(dir.file("SMALL.TOR"), tor_text({1, 2, 3}));
  write_file(dir.file("FEW.VXY"), vxy_text("FEW", {{0, 0}, {1, 1}}));
  write_file(dir.file("JUNK.MAT"), "not a matrix\r\n");
  write_file(dir.file("bad.tour"),
             "TYPE : TOUR\nDIMENSION : 8\nTOUR_SECTION\n9 1 2 3 4 5 6 7\n-1\n");
  write_file(dir.file("few.tsp"),
             "TYPE : TSP\nDIMENSION : 2\nEDGE_WEIGHT_TYPE : EUC_2D\nNODE_COORD_SECTION\n"
             "1 0 0\n2 5 5\nEOF\n");
  history("RING8.MAT", 8, {{0, 1, 2, 3, 4, 5, 6, 7}}, {6123});
  struct refusal {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"map", "NOMAP.MAT"},
       "NOMAP.VXY not found: map the set with XYFORGE, which writes it, or give the coordinates "
       "with --coords FILE"},
      {{"map", "NONE.MAT"}, "NONE.MAT not found"},
      {{"map", "JUNK.MAT"}, "JUNK.MAT line 1: expected \"N cities, K neighbors\""},
      {{"tour", "RING8.MAT", "bad.tour"},
       "bad.tour line 4: city 9 in TOUR_SECTION is outside 1 to 8"},
      {{"map", "RING8.MAT", "--align", "few.tsp"}, "few.tsp holds 2 cities; RING8.MAT has 8"},
      {{"tour", "RING8.MAT", "--rank", "2"},
       "rank 2 is not recorded for RING8.MAT (1 recorded tour)"},
      {{"compare", "RING8.MAT", "1", "BAD.TOR"}, "BAD.TOR: city 1 -> 5 is not a listed link"},
      {{"tour", "RING8.MAT", "SMALL.TOR"},
       "SMALL.TOR is a tour of 3 cities, not of RING8.MAT (8 cities)"},
      {{"map", "RING8.MAT", "-o", "x.gif"},
       "x.gif: unknown picture format \".gif\"; give a name ending in .svg, .png or .pdf"},
      {{"map", "RING8.MAT", "--coords", "FEW.VXY"}, "FEW.VXY holds 2 cities; RING8.MAT has 8"},
      {{"map", "RING8.MAT", "-o", "nodir/x.svg"},
       "nodir/x.svg: cannot create a file in nodir/: No such file or directory"},
      {{"valley", "NOMAP.MAT"}, "NOMAP.MAT has no recorded tours"},
  };
  for (const refusal &c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    refused(c.args, c.err);
  }
  // A damaged registry, and a damaged history: a record beyond the end of
  // TOURMAP.BIN.
  std::string reg = read_file(dir.file("TOURSET.BIN"));
  write_file(dir.file("TOURSET.BIN"), reg.substr(0, 3));
  run({"tour", "RING8.MAT"});
  EXPECT_EQ(res.status, 1);
  EXPECT_EQ(res.err, "tspview: TOURSET.BIN damaged: header cut short\n");
  ok({"map", "RING8.MAT"});  // a map reads no registry
  EXPECT_TRUE(file_exists(dir.file("RING8-map.svg")));
  remove(dir.file("RING8-map.svg").c_str());
  write_file(dir.file("TOURSET.BIN"), reg);
  write_file(dir.file("TOURMAP.BIN"), "");
  run({"tour", "RING8.MAT"});
  EXPECT_EQ(res.status, 1);
  EXPECT_EQ(res.err, "tspview: TOURMAP.BIN: record 0 (rank 1) lies beyond the end\n");
  EXPECT_FALSE(file_exists(dir.file("RING8-tour1.svg")));
}

TEST_F(View, CommandLine) {
  struct wrong {
    std::vector<std::string> args;
    std::string why;
  } cases[] = {
      {{}, "no command"},
      {{"draw", "A.MAT"}, "unknown command \"draw\""},
      {{"map"}, "map needs a .MAT file"},
      {{"map", "A.MAT", "--frob"}, "unknown option --frob for map"},
      {{"valley", "A.MAT", "--links"}, "unknown option --links for valley"},
      {{"map", "A.MAT", "--labels", "all"}, "--labels takes none, numbers or names"},
      {{"compare", "A.MAT", "1"}, "compare takes two tours, A and B"},
      {{"map", "A.MAT", "-o"}, "-o needs a value"},
      {{"map", "A.MAT", "--align", "t.VXY"}, "--align takes a TSPLIB .tsp file"},
  };
  for (const wrong &c : cases) {
    run(c.args);
    EXPECT_EQ(res.status, 2);
    EXPECT_EQ(res.err.substr(0, res.err.find('\n')), "tspview: " + c.why);
    EXPECT_NE(res.err.find("usage: tspview map SET.MAT"), std::string::npos);
  }
  ok({"--version"});
  EXPECT_EQ(res.out.substr(0, 17), "tspview (tspsuite");
  for (const char *h : {"--help", "-h", "/h"}) {
    ok({h});
    EXPECT_NE(res.out.find("tspview -- pictures"), std::string::npos) << h;
  }
}

}  // namespace
