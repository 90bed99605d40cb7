// tspview report run as a user would: every figure on the page against what
// TALYX's reports 1 to 5 and pairly print for the same files, the page's
// parts, and its refusals.
#include <gtest/gtest.h>

#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <sstream>

#include "files.h"
#include "history.h"
#include "matfile.h"
#include "run.h"

namespace {

using rows = std::vector<std::vector<std::string>>;

std::vector<std::string> words(const std::string &line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::vector<std::string> lines(const std::string &text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
  }
  return out;
}

// The rows of a log's table: the lines after the first one that begins
// with head, up to one that does not begin with a number.
rows log_rows(const std::string &log, const std::string &head) {
  rows out;
  bool in = false;
  for (const std::string &l : lines(log)) {
    if (in && (words(l).empty() || !isdigit(static_cast<unsigned char>(words(l)[0][0])))) break;
    if (in) out.push_back(words(l));
    if (!in && l.rfind(head, 0) == 0) in = true;
  }
  return out;
}

// ---- the page, parsed ----
class page {
 public:
  explicit page(const std::string &html) {
    doc_ = htmlReadMemory(html.data(), static_cast<int>(html.size()), "page.html", "utf-8",
                          HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  }
  ~page() { xmlFreeDoc(doc_); }
  page(const page &) = delete;
  page &operator=(const page &) = delete;
  bool ok() const { return doc_ != nullptr; }

  std::vector<std::string> texts(const std::string &xpath) const {
    std::vector<std::string> out;
    for (xmlNodePtr n : nodes(xpath)) out.push_back(content(n));
    return out;
  }
  std::string text(const std::string &xpath) const {
    std::vector<std::string> t = texts(xpath);
    return t.empty() ? "(none)" : t[0];
  }
  // The cells of a table's body, row by row.
  rows table(const std::string &id) const {
    rows out;
    for (xmlNodePtr tr : nodes("//table[@id='" + id + "']/tbody/tr")) {
      out.emplace_back();
      for (xmlNodePtr c = tr->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) out.back().push_back(content(c));
    }
    return out;
  }
  size_t count(const std::string &xpath) const { return nodes(xpath).size(); }

 private:
  xmlDocPtr doc_ = nullptr;
  static std::string content(xmlNodePtr n) {
    xmlChar *t = xmlNodeGetContent(n);
    std::string s = t ? reinterpret_cast<char *>(t) : "";
    xmlFree(t);
    return s;
  }
  std::vector<xmlNodePtr> nodes(const std::string &xpath) const {
    std::vector<xmlNodePtr> out;
    if (!doc_) return out;
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc_);
    xmlXPathObjectPtr r =
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar *>(xpath.c_str()), ctx);
    if (r && r->nodesetval)
      for (int i = 0; i < r->nodesetval->nodeNr; ++i) out.push_back(r->nodesetval->nodeTab[i]);
    xmlXPathFreeObject(r);
    xmlXPathFreeContext(ctx);
    return out;
  }
};

// ---- the fixture: a set of scattered cities and tours near each other ----
struct set_case {
  const char *name;
  int trip;
};

std::vector<mat_point> scatter(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> u(0, 900);
  std::vector<mat_point> p;
  for (int i = 0; i < n; ++i) p.push_back({u(rng), u(rng)});
  return p;
}

// Tours a few reversals away from one another; a trip set's records hold
// the stargate (id n) too.
std::vector<std::vector<int16_t>> tours_of(int n, int count, int trip) {
  std::mt19937 rng(5);
  int k = n + trip;
  std::vector<int16_t> base;
  for (int i = 0; i < k; ++i) base.push_back(static_cast<int16_t>(i));
  std::vector<std::vector<int16_t>> out;
  for (int t = 0; t < count; ++t) {
    std::vector<int16_t> q = base;
    for (int m = 0; m < 1 + t % 4; ++m) {
      int a = static_cast<int>(rng() % static_cast<unsigned>(k)),
          b = static_cast<int>(rng() % static_cast<unsigned>(k));
      std::reverse(q.begin() + std::min(a, b), q.begin() + std::max(a, b) + 1);
    }
    out.push_back(q);
  }
  return out;
}

class Report : public ::testing::TestWithParam<set_case> {
 protected:
  // The mapper's Success of the cities at scale times their places, over
  // every listed entry (the loader drops a trip set's farthest neighbour
  // for the stargate), as the page prints it.
  std::string success(double scale) const {
    double err = 0, all = 0;
    int depth = GetParam().trip ? 6 : 7;
    std::vector<mat_pairs> lists = mat_lists(pts, 7);
    for (size_t i = 0; i < lists.size(); ++i)
      for (int q = 0; q < depth; ++q) {
        auto [j, d] = lists[i][static_cast<size_t>(q)];
        const mat_point &a = pts[i], &b = pts[static_cast<size_t>(j - 1)];
        double map = scale * std::hypot(a.first - b.first, a.second - b.second);
        err += std::fabs(map - d), all += d;
      }
    char want[32];
    snprintf(want, sizeof want, "%.3f%%", 100 - 100 * err / all);
    return want;
  }
  scratch_dir dir;
  std::vector<mat_point> pts = scatter(24, 3);
  int ntour = 12;

  void SetUp() override {
    write_file(dir.file("SET.MAT"), mat_from_points(pts, 7));
    std::string vxy = "SET - Virtual XY coordinates for 24 cities.  See also SET.MAT\r\n---\r\n";
    char line[64];
    for (size_t i = 0; i < pts.size(); ++i) {
      snprintf(line, sizeof line, "%3zu %7.0f %7.0f\r\n", i + 1, pts[i].first + 3,
               pts[i].second - 2);  // a map a little off the truth
      vxy += line;
    }
    write_file(dir.file("SET.VXY"), vxy);
    hist_registry reg;
    hist_block b{24, "SET.MAT", 4000, static_cast<int16_t>(GetParam().trip), {}};
    for (int r = 0; r < ntour; ++r)
      b.maps.push_back(
          {5000 + 37 * r + (r * r) % 11, static_cast<int16_t>(1 + r % 3), static_cast<int16_t>(r)});
    reg.blocks.push_back(b);
    reg.ntourmap = static_cast<int16_t>(ntour);
    write_file(dir.file("TOURSET.BIN"), hist_tourset_bytes(reg));
    write_file(dir.file("TOURMAP.BIN"), hist_tourmap_bytes(tours_of(24, ntour, GetParam().trip)));
  }
  run_result run(const std::string &prog, const std::vector<std::string> &args) {
    run_opts o;
    o.args = args;
    o.env = {{"TEMP", dir.path()}};
    run_result r = run_prog(bin_path(prog), dir.path(), o);
    EXPECT_EQ(r.status, 0) << prog << ": " << r.out << r.err;
    return r;
  }
  std::string talyx(int option) {
    run("talyx", {"/" + std::to_string(option), "SET.MAT"});
    return read_file(dir.file("TALYX" + std::to_string(option) + ".LOG"));
  }
};

// Every table's rows, cell for cell, as TALYX and pairly print them.
TEST_P(Report, EveryFigureIsTheOneTalyxAndPairlyPrint) {
  run("tspview", {"report", "SET.MAT"});
  page p(read_file(dir.file("SET.html")));
  ASSERT_TRUE(p.ok());

  std::string log1 = talyx(1);
  EXPECT_EQ(p.table("hitlist"), log_rows(log1, "-------------")) << log1;
  EXPECT_NE(log1.find("\r\n" + p.text("//p[@id='range']") + "\r\n"), std::string::npos)
      << p.text("//p[@id='range']");

  std::string log2 = talyx(2);
  rows cv = log_rows(log2, "----- -----");
  ASSERT_EQ(cv.size(), 7u) << log2;
  EXPECT_EQ(p.table("cvdepth"), cv);

  std::string log3 = talyx(3);
  rows nr = log_rows(log3, "----- -----");
  ASSERT_EQ(nr.size(), 20u) << log3;
  EXPECT_EQ(p.table("nrtable"), nr);
  std::string kc = std::to_string(24 + GetParam().trip);
  EXPECT_NE(log3.find("kcity = " + kc + " * 7 neighbors"), std::string::npos);
  EXPECT_NE(p.text("//section[@id='stats']").find("kcity = " + kc + " * 7"), std::string::npos);

  // Report 4 hands the pairs to pairly, which appends its table and r.
  std::string log4 = talyx(4);
  rows pairs = log_rows(log4, "rank    length");
  ASSERT_EQ(pairs.size(), static_cast<size_t>(ntour)) << log4;
  rows tours = p.table("tourtable");
  ASSERT_EQ(tours.size(), pairs.size());
  for (size_t r = 0; r < pairs.size(); ++r) {
    EXPECT_EQ(tours[r][0], pairs[r][0]);  // rank
    EXPECT_EQ(tours[r][1], pairs[r][1]);  // length
    EXPECT_EQ(tours[r][2], pairs[r][2]);  // excess over rank 1
    if (r > 0) {
      EXPECT_EQ(tours[r][5], pairs[r][3]) << "rank " << r + 1;  // common with rank 1
    }
    // Over the registry's lower bound, in pairly's format for the excess.
    char over[16];
    snprintf(over, sizeof over, "%.2f", 100.0 * (std::stod(pairs[r][1]) - 4000) / 4000);
    EXPECT_EQ(tours[r][3], over);
  }
  size_t at = log4.find("r = ");
  ASSERT_NE(at, std::string::npos) << log4;
  EXPECT_EQ(p.text("//svg[@id='valleysvg']/*[@class='r']"),
            log4.substr(at, log4.find('\r', at) - at));

  // Report 5: the console's summary and LINKS.SRT's counts.
  run_result r5 = run("talyx", {"/5", "SET.MAT"});
  std::vector<std::string> out = lines(r5.out);
  auto said = std::find_if(out.begin(), out.end(), [](const std::string &l) {
    return l.find("possible links were used") != std::string::npos;
  });
  ASSERT_NE(said, out.end()) << r5.out;
  EXPECT_EQ(p.text("//p[@id='census']"), *said + ".");
  std::map<int, long> uses;
  for (const std::string &l : lines(read_file(dir.file("LINKS.SRT"))))
    if (!l.empty()) ++uses[std::stoi(l)];
  rows want;
  for (auto [c, n] : uses) want.push_back({std::to_string(c), std::to_string(n)});
  EXPECT_EQ(p.table("linkuse"), want);
  EXPECT_EQ(p.count("//svg[@id='censussvg']/*[@class='bar']"), uses.rbegin()->first * 1u);
}

// The map's Success against the mapper's sum over every listed entry of the
// coordinates given, and the summary's other lines.
TEST_P(Report, SummaryAndMap) {
  run("tspview", {"report", "SET.MAT", "-o", "out.html"});
  page p(read_file(dir.file("out.html")));
  ASSERT_TRUE(p.ok());
  std::map<std::string, std::string> sum;
  std::vector<std::string> names = p.texts("//table[@class='summary']//th");
  std::vector<std::string> values = p.texts("//table[@class='summary']//td");
  ASSERT_EQ(names.size(), values.size());
  for (size_t i = 0; i < names.size(); ++i) sum[names[i]] = values[i];
  EXPECT_EQ(sum["Cities"], "24");
  EXPECT_EQ(sum["Neighbours per city"], "7");
  EXPECT_EQ(sum["Tours recorded"], std::to_string(ntour));
  EXPECT_EQ(sum["Best length"], "5000");
  EXPECT_EQ(sum["Lower bound"], "4000");
  EXPECT_EQ(sum["Best over the bound"], "25.00%");
  EXPECT_EQ(sum["Solved as"].substr(0, 4), GetParam().trip ? "trip" : "tour");
  EXPECT_NE(sum["History last changed"].find(" UTC"), std::string::npos);
  EXPECT_EQ(sum["Suite version"].find("tspsuite"), 0u) << sum["Suite version"];
  EXPECT_EQ(sum["Map Success"], success(1) + " (coordinates SET.VXY)");
  // Other coordinates: the Success of those.
  std::string tsp =
      "NAME : set\nTYPE : TSP\nDIMENSION : 24\nEDGE_WEIGHT_TYPE : EUC_2D\n"
      "NODE_COORD_SECTION\n";
  for (size_t i = 0; i < pts.size(); ++i)
    tsp += std::to_string(i + 1) + " " + std::to_string(pts[i].first * 1.25) + " " +
           std::to_string(pts[i].second * 1.25) + "\n";
  write_file(dir.file("wide.tsp"), tsp + "EOF\n");
  run("tspview", {"report", "SET.MAT", "--coords", "wide.tsp", "-o", "wide.html"});
  page wide(read_file(dir.file("wide.html")));
  std::vector<std::string> got = wide.texts("//table[@class='summary']//td");
  EXPECT_NE(std::find(got.begin(), got.end(), success(1.25) + " (coordinates wide.tsp)"), got.end())
      << success(1.25);
  // One dot per city, the best tour's links (a trip's two through the
  // stargate are not drawn), and the neighbour network.
  EXPECT_EQ(p.count("//svg[@id='mapsvg']/*[@class='city']"), 24u);
  EXPECT_EQ(p.count("//svg[@id='mapsvg']/*[@class='tour']"),
            24u - static_cast<unsigned>(GetParam().trip));
  EXPECT_GT(p.count("//svg[@id='mapsvg']/*[@class='neighbour']"), 24u);
  // Each valley point links to its row.
  for (int r = 1; r <= ntour; ++r) {
    std::string rank = std::to_string(r);
    EXPECT_EQ(p.count("//svg[@id='valleysvg']/a[@href='#rank-" + rank + "']/circle"), 1u) << r;
    EXPECT_EQ(p.count("//tr[@id='rank-" + rank + "']"), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, Report, ::testing::Values(set_case{"tour", 0}, set_case{"trip", 1}),
                         [](const auto &c) { return std::string(c.param.name); });

// The page fetches nothing: no element names a file or an address.
TEST(ReportPage, HoldsEverythingItShows) {
  scratch_dir dir;
  write_file(dir.file("RING.MAT"), mat_from_points(mat_ring_points(10), 4));
  write_file(
      dir.file("RING.VXY"),
      "RING - Virtual XY coordinates for 10 cities.  See also RING.MAT\r\n---\r\n" + [] {
        std::string s;
        std::vector<mat_point> p = mat_ring_points(10);
        for (size_t i = 0; i < p.size(); ++i)
          s += std::to_string(i + 1) + " " + std::to_string(std::lround(p[i].first)) + " " +
               std::to_string(std::lround(p[i].second)) + "\r\n";
        return s;
      }());
  run_opts o;
  o.args = {"report", "RING.MAT"};
  run_result r = run_prog(bin_path("tspview"), dir.path(), o);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "RING.html: RING.MAT: report, 0 recorded tours\n");
  std::string html = read_file(dir.file("RING.html"));
  page p(html);
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.count("//*[@src]"), 0u);
  EXPECT_EQ(p.count("//link"), 0u);
  for (const std::string &href : p.texts("//@href")) EXPECT_EQ(href[0], '#') << href;
  EXPECT_NE(html.find("default-src 'none'"), std::string::npos);
  // Without a history: the summary and map, and a word in place of the tours.
  EXPECT_EQ(p.count("//svg[@id='mapsvg']/*[@class='city']"), 10u);
  EXPECT_EQ(p.count("//svg[@id='valleysvg']"), 0u);
  EXPECT_NE(p.text("//section[@id='tours']").find("No tours are recorded"), std::string::npos);
}

TEST(ReportPage, ToursLimitsTheTableAndRefusals) {
  scratch_dir dir;
  write_file(dir.file("SET.MAT"), mat_from_points(scatter(12, 1), 5));
  std::string vxy = "SET - Virtual XY coordinates for 12 cities.  See also SET.MAT\r\n---\r\n";
  std::vector<mat_point> p = scatter(12, 1);
  for (size_t i = 0; i < p.size(); ++i)
    vxy += std::to_string(i + 1) + " " + std::to_string(static_cast<int>(p[i].first)) + " " +
           std::to_string(static_cast<int>(p[i].second)) + "\r\n";
  write_file(dir.file("SET.VXY"), vxy);
  hist_registry reg;
  hist_block b{12, "SET.MAT", 0, 0, {}};
  for (int r = 0; r < 6; ++r) b.maps.push_back({900 + r, 1, static_cast<int16_t>(r)});
  reg.blocks.push_back(b);
  reg.ntourmap = 6;
  write_file(dir.file("TOURSET.BIN"), hist_tourset_bytes(reg));
  write_file(dir.file("TOURMAP.BIN"), hist_tourmap_bytes(tours_of(12, 6, 0)));
  run_opts o;
  o.args = {"report", "SET.MAT", "--tours", "4", "-o", "four.html"};
  run_result r = run_prog(bin_path("tspview"), dir.path(), o);
  ASSERT_EQ(r.status, 0) << r.err;
  page four(read_file(dir.file("four.html")));
  EXPECT_EQ(four.table("tourtable").size(), 4u);
  EXPECT_EQ(four.table("hitlist").size(), 2u);  // report 1 lists all six, in five columns
  EXPECT_EQ(four.count("//svg[@id='valleysvg']/a"), 4u);
  EXPECT_EQ(four.count("//svg[@id='valleysvg']/circle[@class='tour']"), 6u - 4u);

  struct refusal {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const std::vector<refusal> cases = {
      {{"report", "SET.MAT", "-o", "x.svg"},
       1,
       "tspview: x.svg: the report is a web page; give a name ending in .html\n"},
      {{"report", "SET.MAT", "--tours", "0"},
       2,
       "tspview: --tours takes a number of tours, 1 or more\n"},
      {{"report", "SET.MAT", "--links"}, 2, "tspview: unknown option --links for report\n"},
      {{"report", "SET.MAT", "2"}, 2, "tspview: report takes only the .MAT file\n"},
      {{"report", "NONE.MAT"}, 1, "tspview: NONE.MAT not found\n"},
  };
  for (const refusal &c : cases) {
    o.args = c.args;
    r = run_prog(bin_path("tspview"), dir.path(), o);
    EXPECT_EQ(r.status, c.status) << c.args.back();
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), c.err);
  }
  EXPECT_EQ(read_file(dir.file("x.svg")), "");
  EXPECT_EQ(read_file(dir.file("SET.html")), "");
}

}  // namespace
