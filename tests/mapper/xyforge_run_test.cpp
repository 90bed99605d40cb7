// XYFORGE run headless from the matrix choice to the coordinate file, with
// scripted keys: the placement, the rotation dialogue and the .VXY/.MXY file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <ostream>
#include <sstream>

#include "files.h"
#include "mappts.h"
#include "run.h"

namespace {

// Keys up to the placement in a fresh folder: the pause after the registry is
// created, the tour/trip answer, the pause before mapping.
const std::string kOpening = std::string(" ") + "tour\n" + " ";
const std::string kF1("\0;", 2), kLeft("\0K", 2), kRight("\0M", 2), kUp("\0H", 2);
// The plot and starburst questions after the coordinate file.
const std::string kNoPlot = "nn";

struct city_xy {
  int id;
  double x, y;
};

// The coordinate lines of a .VXY text, after checking its two header lines.
std::vector<city_xy> vxy_cities(const std::string &text, const std::string &head) {
  std::vector<city_xy> c;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    EXPECT_TRUE(!line.empty() && line.back() == '\r') << "line " << n + 1 << " lacks CR LF";
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (n == 0) {
      EXPECT_EQ(line, head);
    } else if (n == 1) {
      EXPECT_EQ(line, "---");
    }
    if (n++ < 2) continue;
    city_xy xy{};
    EXPECT_EQ(std::sscanf(line.c_str(), "%d %lf %lf", &xy.id, &xy.x, &xy.y), 3) << line;
    c.push_back(xy);
  }
  return c;
}

// The number after `lead` on the last line of the transcript that has it.
double reported(const std::string &out, const std::string &lead) {
  size_t at = out.rfind(lead);
  if (at == std::string::npos) return NAN;
  return std::atof(out.c_str() + at + lead.size());
}

run_result run_map(const scratch_dir &d, const std::string &mat, const std::string &name,
                   const std::string &keys, const std::vector<std::string> &args = {}) {
  write_file(d.file(name + ".MAT"), mat);
  run_opts o;
  o.input = keys;
  o.args = args;
  return run_prog(bin_path("xyforge"), d.path(), o);
}

// Cities 1 to 3 form a 30-40-50 triangle.
std::string triangle() { return mat_from_points({{0, 0}, {30, 0}, {0, 40}}, 2); }

TEST(XyforgeRun, DisplayWithoutAServerRunsHeadlessWithTheEcho) {
  // A display variable left over with nothing behind it: the run is the
  // headless one, message lines echoed, and standard error says so once.
#ifndef SUITE_HAVE_SDL2
  GTEST_SKIP() << "built without SDL2: no window backend to try the display";
#endif
  scratch_dir plain, stale;
  write_file(plain.file("TRI.MAT"), triangle());
  write_file(stale.file("TRI.MAT"), triangle());
  run_opts o;
  o.input = kOpening + kF1 + kNoPlot;
  run_result want = run_prog(bin_path("xyforge"), plain.path(), o);
  o.env = {{"DISPLAY", ":97"}, {"SDL_VIDEO_DRIVER", ""}, {"SDL_VIDEODRIVER", ""}};
  run_result got = run_prog(bin_path("xyforge"), stale.path(), o);
  EXPECT_EQ(got.status, want.status);
  EXPECT_EQ(got.out, want.out);
  EXPECT_NE(got.out.find("Use arrows to rotate, F1 to accept"), std::string::npos) << got.out;
  EXPECT_EQ(count_of(got.err, "No graphics window"), 1) << got.err;
  EXPECT_NE(got.err.find("running headless"), std::string::npos) << got.err;
  EXPECT_EQ(want.err, "");
}

TEST(XyforgeRun, TrianglePlacedExactly) {
  scratch_dir d;
  run_result r = run_map(d, triangle(), "TRI", kOpening + kF1 + kNoPlot);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("3 Cities 100.000% Success.  Use arrows to rotate, F1 to accept"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(count_of(r.out, "Success"), 1);  // no placement step runs
  // City 1 at the origin, city 2 on the X axis, city 3 above; the shift adds
  // 0.5 to both and the print format rounds the halves to even.
  EXPECT_EQ(read_file(d.file("TRI.VXY")),
            "TRI.VXY - Virtual XY coordinates for 3 cities.  See also TRI.MAT\r\n"
            "---\r\n"
            "  1       0       0\r\n"
            "  2      30       0\r\n"
            "  3       0      40\r\n");
}

// A city-like set: 40 points of a jittered grid 1500 apart, 10 neighbours.
std::vector<mat_point> sample_points() { return net_grid(8, 5, 1500, 400, 5); }

struct map_run {
  run_result r;
  std::vector<city_xy> xy;
  double error;  // 100 - the Success the rotation screen reports
};

map_run map_sample(const std::string &turn_keys, const std::vector<std::string> &args = {}) {
  scratch_dir d;
  map_run m;
  m.r = run_map(d, mat_from_points(sample_points(), 10), "GRID40",
                kOpening + turn_keys + kF1 + kNoPlot, args);
  m.xy = vxy_cities(read_file(d.file("GRID40.VXY")),
                    "GRID40.VXY - Virtual XY coordinates for 40 cities.  See also GRID40.MAT");
  m.error = 100 - reported(m.r.out, "40 Cities ");
  return m;
}

// The written map's error against the sample's lists, in percent.
double file_error(const std::vector<city_xy> &xy) {
  const std::vector<mat_pairs> lists = mat_lists(sample_points(), 10);
  double truesum = 0, errsum = 0;
  for (size_t i = 0; i < xy.size(); i++)
    for (const auto &[id, dist] : lists[i]) {
      const city_xy &a = xy[i], &b = xy[id - 1];
      truesum += dist;
      errsum += std::fabs(std::hypot(a.x - b.x, a.y - b.y) - dist);
    }
  return 100 * errsum / truesum;
}

// The smallest coordinates land near 0.5 after the final shift.
void expect_shifted(const std::vector<city_xy> &xy) {
  double lox = 1e9, loy = 1e9;
  for (const city_xy &c : xy) lox = std::min(lox, c.x), loy = std::min(loy, c.y);
  EXPECT_GE(lox, -1);
  EXPECT_LE(lox, 2);
  EXPECT_GE(loy, -1);
  EXPECT_LE(loy, 2);
}

TEST(XyforgeRun, SampleSetPlacedWholeWithinTheReportedError) {
  map_run m = map_sample("");
  EXPECT_EQ(m.r.status, 1) << m.r.out;
  EXPECT_EQ(count_of(m.r.out, "Blocked!"), 0);
  EXPECT_EQ(count_of(m.r.out, " of 40, "), 37);  // a progress line for every city after 3
  EXPECT_NE(m.r.out.find(", 40 of 40, "), std::string::npos);
  EXPECT_NEAR(100 - reported(m.r.out, ", 40 of 40, "), m.error, 0.0005);
  ASSERT_EQ(m.xy.size(), 40u);
  for (int i = 0; i < 40; i++) EXPECT_EQ(m.xy[i].id, i + 1);
  // The written map measured against the matrix, as the score measures it;
  // whole-unit rounding of the coordinates costs well under 0.1 % here.
  EXPECT_LT(m.error, 2.0);
  EXPECT_LE(file_error(m.xy), m.error + 0.1);
  expect_shifted(m.xy);
}

TEST(XyforgeRun, ArrowsTurnTheMapBeforeF1) {
  map_run plain = map_sample("");
  // Three Left, one Right: two degrees counter-clockwise; x and Up do nothing.
  map_run turned = map_sample(kLeft + kLeft + "x" + kLeft + kUp + kRight);
  EXPECT_EQ(turned.r.status, 1) << turned.r.out;
  ASSERT_EQ(plain.xy.size(), 40u);
  ASSERT_EQ(turned.xy.size(), 40u);
  EXPECT_NEAR(turned.error, plain.error, 0.0005);
  auto dir = [](const std::vector<city_xy> &c, int a, int b) {
    return std::atan2(c[b].y - c[a].y, c[b].x - c[a].x);
  };
  // The corner cities 1 and 40 are about 11000 apart: rounding moves their
  // direction by well under 0.01 degree.
  double turn = (dir(turned.xy, 0, 39) - dir(plain.xy, 0, 39)) * 180 / std::numbers::pi;
  EXPECT_NEAR(turn, 2.0, 0.02);
  for (int j = 1; j < 40; j++)
    EXPECT_NEAR(std::hypot(turned.xy[j].x - turned.xy[0].x, turned.xy[j].y - turned.xy[0].y),
                std::hypot(plain.xy[j].x - plain.xy[0].x, plain.xy[j].y - plain.xy[0].y), 2.0)
        << j;
}

// The Linux console (and PuTTY's Linux mode) sends ESC [ [ A for F1; its F2
// to F5 (ESC [ [ B .. E) are other keys, which the dialogue passes over.
TEST(XyforgeRun, LinuxConsoleF1AcceptsTheMap) {
  struct {
    std::string keys;
    bool accepted;
  } cases[] = {{"\x1b[[A", true}, {"\x1b[[B\x1b[[E\x1b[[A", true}, {"\x1b[[E", false}};
  for (const auto &c : cases) {
    scratch_dir d;
    run_result r = run_map(d, triangle(), "TRI", kOpening + c.keys + kNoPlot);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(file_exists(d.file("TRI.VXY")), c.accepted) << c.keys.size() << " key bytes";
    EXPECT_EQ(count_of(r.out, "Create a plotfile ? [N] "), c.accepted ? 1 : 0) << r.out;
  }
}

TEST(XyforgeRun, CtrlCInTheRotationDialogueWritesNoFile) {
  scratch_dir d;
  run_result r = run_map(d, triangle(), "TRI", kOpening + kLeft + "\x03");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("Use arrows to rotate, F1 to accept"), std::string::npos) << r.out;
  EXPECT_FALSE(file_exists(d.file("TRI.VXY")));
}

TEST(XyforgeRun, ExistingVxyLeadsToMxy) {
  scratch_dir d;
  write_file(d.file("TRI.VXY"), "keep me\r\n");
  write_file(d.file("TRI.MXY"), std::string(500, 'x'));  // replaced without a word
  run_result r = run_map(d, triangle(), "TRI", kOpening + kF1 + kNoPlot);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("TRI.VXY already exists"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("TRI.MXY will be created instead"), std::string::npos) << r.out;
  EXPECT_EQ(read_file(d.file("TRI.VXY")), "keep me\r\n");
  std::vector<city_xy> xy =
      vxy_cities(read_file(d.file("TRI.MXY")),
                 "TRI.MXY - Virtual XY coordinates for 3 cities.  See also TRI.MAT");
  EXPECT_EQ(xy.size(), 3u);
}

// Cities 1 to 3 a triangle; city 4 keeps only cities 1 and 2, so no third
// placed neighbour can tell its two possible spots apart.
std::string blocked_set() { return mat_from_points({{0, 0}, {30, 0}, {0, 40}, {15, -60}}, 2); }

struct end_case {
  const char *what;
  std::string mat;
  std::string keys;
  int status;
  std::vector<std::string> shown;
  std::vector<std::string> unshown = {};
};
void PrintTo(const end_case &c, std::ostream *os) { *os << c.what; }

class XyforgeEnd : public ::testing::TestWithParam<end_case> {};

TEST_P(XyforgeEnd, EndsWithItsMessageAndNoFile) {
  const end_case &c = GetParam();
  scratch_dir d;
  run_result r = run_map(d, c.mat, "SET", c.keys);
  EXPECT_EQ(r.status, c.status) << r.out;
  for (const std::string &s : c.shown) EXPECT_EQ(count_of(r.out, s), 1) << s << "\n" << r.out;
  for (const std::string &s : c.unshown) EXPECT_EQ(count_of(r.out, s), 0) << s << "\n" << r.out;
  EXPECT_FALSE(file_exists(d.file("SET.VXY")));
}

INSTANTIATE_TEST_SUITE_P(
    Sets, XyforgeEnd,
    ::testing::Values(end_case{"blocked_city_ends_when_nothing_is_left",
                               blocked_set(),
                               kOpening + " ",
                               2,
                               {"Blocked!  Skipping ahead to try next city.  Press key",
                                "XYFORGE /r maps such a set: its refinement places the blocked "
                                "cities too\n",
                                "Unable to place 1 of 4 cities: every remaining city is blocked"}},
                      end_case{"ctrl_c_at_the_blocked_pause",
                               blocked_set(),
                               kOpening + "\x03",
                               1,
                               {"Blocked!  Skipping ahead to try next city.  Press key"}},
                      // The stargate of a trip set is every city's nearest neighbour at
                      // distance 0: it becomes the second city after a pause, and keeps no
                      // neighbour that could be the third.
                      end_case{"trip_set",
                               triangle(),
                               std::string(" ") + "trip\n" + " " + " ",
                               2,
                               {"A trip set's stargate (city 4) is at distance 0 from every "
                                "city: register the set as a tour to map it\n",
                                "Unable to map first three cities"}},
                      end_case{"two_cities",
                               mat_from_points({{0, 0}, {30, 0}}, 1),
                               kOpening,
                               2,
                               {"Unable to map first three cities"},
                               {"stargate"}}),
    [](const auto &tp) { return std::string(tp.param.what); });

TEST(XyforgeRun, RefinedMapShownAndWrittenInWholeUnits) {
  map_run greedy = map_sample("");
  for (const char *sw : {"/r", "/R"}) {
    map_run m = map_sample("", {sw});
    EXPECT_EQ(m.r.status, 1) << m.r.out;
    // The greedy's animation first, as without the switch.
    EXPECT_EQ(count_of(m.r.out, " of 40, "), 37);
    ASSERT_GE(count_of(m.r.out, "Refining map ... "), 2) << m.r.out;
    size_t refining = m.r.out.rfind("Refining map ... ");
    EXPECT_LT(refining, m.r.out.find("40 Cities "));
    // The last progress figure is the one the rotation dialogue shows.
    EXPECT_NEAR(100 - reported(m.r.out, "Refining map ... "), m.error, 1e-9);
    EXPECT_LT(m.error, greedy.error) << sw;
    ASSERT_EQ(m.xy.size(), 40u);
    for (const city_xy &c : m.xy) {
      EXPECT_EQ(c.x, std::floor(c.x));
      EXPECT_EQ(c.y, std::floor(c.y));
    }
    // The unit pass keeps the whole-unit file close to the map shown.
    EXPECT_LE(file_error(m.xy), m.error + 0.05) << sw;
    expect_shifted(m.xy);
  }
}

TEST(XyforgeRun, RefinementPlacesTheCitiesTheGreedyBlocksOn) {
  scratch_dir d;
  // A key for the "Blocked!" pause; the run then goes on to the dialogue.
  run_result r = run_map(d, blocked_set(), "SET", kOpening + " " + kF1 + kNoPlot, {"/r"});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(count_of(r.out, "Blocked!  Skipping ahead to try next city.  Press key"), 1);
  EXPECT_EQ(count_of(r.out, "Unable to place"), 0) << r.out;
  EXPECT_NE(r.out.find("4 Cities 100.000% Success.  Use arrows to rotate, F1 to accept"),
            std::string::npos)
      << r.out;
  std::vector<city_xy> xy =
      vxy_cities(read_file(d.file("SET.VXY")),
                 "SET.VXY - Virtual XY coordinates for 4 cities.  See also SET.MAT");
  EXPECT_EQ(xy.size(), 4u);
}

// A run without the switch, byte for byte as the mapper wrote it before the
// refinement existed: a 30-city set, one turn to the left, F1, no plot.
TEST(XyforgeRun, PlainRunUnchanged) {
  const std::string data = std::string(SUITE_SOURCE_DIR) + "/tests/mapper/data/";
  scratch_dir d;
  run_result r =
      run_map(d, read_file(data + "GRID30.MAT"), "GRID30", kOpening + kLeft + kF1 + kNoPlot);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, read_file(data + "GRID30.OUT"));
  EXPECT_EQ(read_file(d.file("GRID30.VXY")), read_file(data + "GRID30.VXY"));
}

}  // namespace
