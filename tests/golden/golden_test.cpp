// golden_test.cpp: the programs run on the fixture of golden/mat, and every
// file they write compared byte for byte with the one kept in the golden
// folder of its format.  GOLDEN_UPDATE=1 writes the kept files anew instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "files.h"
#include "run.h"

namespace fs = std::filesystem;

namespace {

const std::string kGolden = std::string(SUITE_SOURCE_DIR) + "/tests/golden";

// Keys up to the rotation dialogue in a fresh folder (the pause after the
// registry is created, the tour/trip answer, the pause before mapping), F1
// to accept the map, then yes to the plot, a key at its message, and no to
// the starbursts (they start from a city drawn at random).
const std::string kMapAndPlot = std::string(" tour\n ") + std::string("\0;", 2) + "y\rn";

void copy_inputs(const scratch_dir &d, const std::vector<std::string> &names) {
  for (const std::string &n : names) fs::copy_file(kGolden + "/mat/" + n, d.file(n));
}

run_result run_in(const scratch_dir &d, const std::string &prog, std::vector<std::string> args,
                  const std::string &keys, std::map<std::string, std::string> env = {}) {
  run_opts o;
  o.args = std::move(args);
  o.input = keys;
  o.env = std::move(env);
  return run_prog(bin_path(prog), d.path(), o);
}

// Each kept file of the format's folder against the one written in d.
void compare(const scratch_dir &d, const std::string &format) {
  bool update = getenv("GOLDEN_UPDATE") && *getenv("GOLDEN_UPDATE");
  std::string dir = kGolden + "/" + format;
  std::vector<std::string> names;
  for (const auto &e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  ASSERT_FALSE(names.empty()) << dir;
  for (const std::string &n : names) {
    SCOPED_TRACE(format + "/" + n);
    ASSERT_TRUE(file_exists(d.file(n))) << n << " was not written";
    std::vector<uint8_t> got = read_bytes(d.file(n)), want = read_bytes(dir + "/" + n);
    if (update) {
      fs::copy_file(d.file(n), dir + "/" + n, fs::copy_options::overwrite_existing);
      continue;
    }
    size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    EXPECT_TRUE(got == want) << n << ": " << got.size() << " bytes written, " << want.size()
                             << " kept; first difference at byte " << at;
  }
}

// ENROLEX imports A.TOR into a fresh folder, then B.TOR into the history.
void enrol(const scratch_dir &d) {
  copy_inputs(d, {"CITY12.MAT", "A.TOR", "B.TOR"});
  ASSERT_EQ(run_in(d, "enrolex", {}, "1\n tour\n").status, 0);
  ASSERT_EQ(run_in(d, "enrolex", {}, "2\n \n").status, 0);
}

TEST(Golden, TourHistoryWrittenByEnrolex) {
  scratch_dir d;
  enrol(d);
  compare(d, "tourset");
}

TEST(Golden, TalyxReportsOnThatHistory) {
  scratch_dir d;
  enrol(d);
  fs::create_directories(d.file("tmp"));
  for (const char *opt : {"/1", "/2", "/3", "/4", "/5"}) {
    run_result r = run_in(d, "talyx", {opt}, "1\n", {{"TEMP", "tmp"}});
    ASSERT_EQ(r.status, 0) << opt << "\n" << r.out;
  }
  compare(d, "talyx");
}

TEST(Golden, MapPlotAndFrameWrittenByXyforge) {
  struct {
    const char *printer, *format;
  } cases[] = {{"HP", "pcl"}, {"EP", "escp"}};
  for (auto c : cases) {
    scratch_dir d;
    copy_inputs(d, {"CITY12.MAT"});
    run_result r =
        run_in(d, "xyforge", {}, kMapAndPlot, {{"PRINTER", c.printer}, {"TSP_PNG", "frame"}});
    ASSERT_EQ(r.status, 1) << r.out;
    compare(d, c.format);
    compare(d, "vxy");
#ifdef SUITE_HAVE_PNG
    compare(d, "png");  // a build without libpng writes no pictures
#endif
  }
}

}  // namespace
