// tspview report in a real browser: headless Chromium, driven through its
// debugging protocol by report_browser.js (node), opens the page from a
// file:// URL.  Skipped, with a message, where no Chromium or node is
// installed.  The screenshot is kept in <build>/artefacts.
#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "files.h"
#include "history.h"
#include "matfile.h"
#include "run.h"

namespace {

// The program's path: an absolute one given, else the first in PATH.
std::string find_program(const std::string &name) {
  if (name[0] == '/') return access(name.c_str(), X_OK) == 0 ? name : "";
  const char *path = getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && dir[0] == '/' && access((dir + "/" + name).c_str(), X_OK) == 0)
      return dir + "/" + name;
  return "";
}

std::string browser() {
  const char *given = getenv("TSP_CHROMIUM");
  return find_program(given && *given ? given : "chromium");
}

std::string artefact(const std::string &name) {
  std::string dir = std::string(SUITE_BIN_DIR) + "/../artefacts";
  mkdir(dir.c_str(), 0777);
  return dir + "/" + name;
}

// A set of scattered cities with its map and tours a few reversals apart.
void write_set(const scratch_dir &dir, int n, int depth, int ntour, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> u(0, 1000);
  std::vector<mat_point> pts;
  for (int i = 0; i < n; ++i) pts.push_back({u(rng), u(rng)});
  write_file(dir.file("SET.MAT"), mat_from_points(pts, depth));
  std::string vxy = "SET - Virtual XY coordinates for " + std::to_string(n) +
                    " cities.  See also SET.MAT\r\n---\r\n";
  for (size_t i = 0; i < pts.size(); ++i)
    vxy += std::to_string(i + 1) + " " + std::to_string(static_cast<int>(pts[i].first)) + " " +
           std::to_string(static_cast<int>(pts[i].second)) + "\r\n";
  write_file(dir.file("SET.VXY"), vxy);
  std::vector<int16_t> base;
  for (int i = 0; i < n; ++i) base.push_back(static_cast<int16_t>(i));
  std::shuffle(base.begin(), base.end(), rng);
  std::vector<std::vector<int16_t>> tours;
  hist_registry reg;
  hist_block b{static_cast<int16_t>(n), "SET.MAT", 0, 0, {}};
  for (int t = 0; t < ntour; ++t) {
    std::vector<int16_t> q = base;
    for (int m = 0; m < 2 + t % 5; ++m) {
      int x = static_cast<int>(rng() % static_cast<unsigned>(n));
      int y = static_cast<int>(rng() % static_cast<unsigned>(n));
      std::reverse(q.begin() + std::min(x, y), q.begin() + std::max(x, y) + 1);
    }
    tours.push_back(q);
    b.maps.push_back({10000 + 25 * t, static_cast<int16_t>(1 + t % 4), static_cast<int16_t>(t)});
  }
  reg.blocks.push_back(b);
  reg.ntourmap = static_cast<int16_t>(ntour);
  write_file(dir.file("TOURSET.BIN"), hist_tourset_bytes(reg));
  write_file(dir.file("TOURMAP.BIN"), hist_tourmap_bytes(tours));
}

// What report_browser.js measured: "name value" lines.
std::map<std::string, std::string> open_page(const scratch_dir &dir, const std::string &page,
                                             const std::string &shot) {
  run_opts o;
  o.args = {std::string(SUITE_SOURCE_DIR) + "/tests/tspview/report_browser.js", browser(), page,
            shot};
  o.timeout_s = 120;
  run_result r = run_prog(find_program("node"), dir.path(), o);
  EXPECT_EQ(r.status, 0) << r.err;
  std::map<std::string, std::string> got;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    size_t sp = line.find(' ');
    if (sp != std::string::npos) got[line.substr(0, sp)] = line.substr(sp + 1);
  }
  return got;
}

// The legend of tspview compare: its three counts, as the SVG writes them.
std::string compare_legend(const scratch_dir &dir, const std::string &a, const std::string &b) {
  run_opts o;
  o.args = {"compare", "SET.MAT", a, b, "-o", "c.svg"};
  run_result r = run_prog(bin_path("tspview"), dir.path(), o);
  EXPECT_EQ(r.status, 0) << r.err;
  std::string svg = read_file(dir.file("c.svg")), out;
  for (const char *lead : {">common ", ">only in A ", ">only in B "}) {
    size_t at = svg.find(lead);
    if (at == std::string::npos) return "(" + std::string(lead) + " missing)";
    out += (out.empty() ? "" : " | ") + svg.substr(at + 1, svg.find('<', at) - at - 1);
  }
  return "3 " + out;
}

int number(const std::map<std::string, std::string> &m, const std::string &key) {
  auto it = m.find(key);
  return it == m.end() ? -1 : std::atoi(it->second.c_str());
}

class Browser : public ::testing::Test {
 protected:
  void SetUp() override {
    if (browser().empty() || find_program("node").empty())
      GTEST_SKIP() << "no browser installed (chromium and node): the browser tests are skipped";
  }
  scratch_dir dir;
};

TEST_F(Browser, ThePageWorksOfflineWithAndWithoutItsScript) {
  write_set(dir, 40, 10, 8, 9);
  run_opts o;
  o.args = {"report", "SET.MAT"};
  ASSERT_EQ(run_prog(bin_path("tspview"), dir.path(), o).status, 0);
  std::string shot = artefact("report-screenshot.png");
  std::map<std::string, std::string> m = open_page(dir, dir.file("SET.html"), shot);
  EXPECT_EQ(m["consoleErrors"], "0");
  EXPECT_EQ(m["requests"], "0");
  EXPECT_EQ(number(m, "cities"), 40);
  EXPECT_EQ(number(m, "tourLinks"), 40);
  // Rank 3 over the best: its links are those in both and those only in it.
  EXPECT_EQ(number(m, "rank3.common") + number(m, "rank3.onlyB"), 40);
  EXPECT_EQ(number(m, "rank3.common") + number(m, "rank3.onlyA"), 40);
  EXPECT_GT(number(m, "rank3.onlyB"), 0);
  EXPECT_EQ(m["rank3.legend"], compare_legend(dir, "1", "3"));
  EXPECT_EQ(m["rank3.tourShown"], "none");
  // The second choice compares the two chosen.
  EXPECT_EQ(m["pair32.legend"], compare_legend(dir, "3", "2"));
  EXPECT_EQ(number(m, "pair32.common") + number(m, "pair32.onlyA"), 40);
  EXPECT_EQ(m["sortedFirst"], "8");
  // A valley point chooses its tour and its row.
  EXPECT_EQ(m["valley4.legend"], compare_legend(dir, "1", "4"));
  EXPECT_EQ(m["focused"], "rank-4");
  EXPECT_EQ(m["cleared.legend"], "0");
  EXPECT_EQ(number(m, "cleared.common") + number(m, "cleared.onlyB"), 0);
  EXPECT_EQ(m["cleared.tourShown"], "inline");
  // Printed on A4 (595 x 842 points).
  EXPECT_EQ(m["pdfPageSize"], "595x842");
  EXPECT_GE(number(m, "pdfPages"), 2);
  EXPECT_NE(m["ready"], "null");
  EXPECT_EQ(m["named.legend"], compare_legend(dir, "2", "3"));
  // Without JavaScript: the summary, map, tables and plot.
  EXPECT_EQ(m["noScript.ready"], "null");
  EXPECT_EQ(number(m, "noScript.summaryRows"), 11);
  EXPECT_EQ(number(m, "noScript.cities"), 40);
  EXPECT_EQ(number(m, "noScript.tourLinks"), 40);
  EXPECT_EQ(number(m, "noScript.tourRows"), 8);
  EXPECT_EQ(number(m, "noScript.statsTables"), 4);
  EXPECT_EQ(number(m, "noScript.valleyPoints"), 8);
  EXPECT_EQ(m["noScript.network"], "none");
  EXPECT_EQ(m["noScript.hint"], "none");  // no word of choices the page cannot make
  EXPECT_EQ(m["noScript.networkTicked"], "inline");

  // The screenshot is a picture: many pixels not white, in many colours.
  cairo_surface_t *s = cairo_image_surface_create_from_png(shot.c_str());
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << shot;
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  const unsigned char *px = cairo_image_surface_get_data(s);
  long inked = 0;
  std::set<uint32_t> colours;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t v;
      memcpy(&v, px + y * stride + 4 * x, 4);
      v &= 0xffffff;
      inked += v != 0xffffff;
      colours.insert(v);
    }
  cairo_surface_destroy(s);
  EXPECT_GT(w, 500);
  EXPECT_GT(inked, static_cast<long>(w) * h / 50) << "the screenshot is blank";
  EXPECT_GT(colours.size(), 8u);
}

// The goal's size: 400 cities, 32 neighbours, 90 tours.  The page is at
// most 2 MB; when its script was done is printed, not checked.
TEST_F(Browser, AFullSetsPage) {
  write_set(dir, 400, 32, 90, 4);
  run_opts o;
  o.args = {"report", "SET.MAT"};
  ASSERT_EQ(run_prog(bin_path("tspview"), dir.path(), o).status, 0);
  struct stat st;
  ASSERT_EQ(stat(dir.file("SET.html").c_str(), &st), 0);
  EXPECT_LE(st.st_size, 2 * 1024 * 1024);
  std::map<std::string, std::string> m =
      open_page(dir, dir.file("SET.html"), artefact("report-400-screenshot.png"));
  EXPECT_EQ(m["consoleErrors"], "0");
  EXPECT_EQ(number(m, "cities"), 400);
  EXPECT_EQ(number(m, "rank3.common") + number(m, "rank3.onlyB"), 400);
  EXPECT_EQ(m["rank3.legend"], compare_legend(dir, "1", "3"));
  std::cout << "400 cities, 90 tours: page " << st.st_size << " bytes, script done " << m["ready"]
            << " ms and load event " << m["loadEvent"] << " ms after the navigation began\n";
}

}  // namespace
