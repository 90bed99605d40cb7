// XYFORGE run headless through the plot and the starbursts with scripted
// keys, and its capture file looked at through capview.
#include <gtest/gtest.h>

#include <filesystem>

#include <regex>
#include <string>
#include <unistd.h>

#include "files.h"
#include "matfile.h"
#include "pngread.h"
#include "run.h"

namespace {

// Keys up to the rotation dialogue in a fresh folder (the pause after the
// registry is created, the tour/trip answer, the pause before mapping), and
// F1 to accept the map.
const std::string kToPlot = std::string(" ") + "tour\n" + " " + std::string("\0;", 2);

// Twelve cities of a jittered grid: a small Euclidean set.
std::string sample_set() {
  return mat_from_points({{0, 0},
                          {1000, 130},
                          {2100, -60},
                          {3050, 90},
                          {-80, 1040},
                          {1130, 960},
                          {1950, 1100},
                          {3000, 1020},
                          {60, 2010},
                          {1020, 2110},
                          {2080, 1930},
                          {2990, 2060}},
                         8);
}

run_result run_plot(const scratch_dir &d, const std::string &keys,
                    const std::map<std::string, std::string> &env = {}) {
  write_file(d.file("GRID12.MAT"), sample_set());
  run_opts o;
  o.input = kToPlot + keys;
  o.env = env;
  return run_prog(bin_path("xyforge"), d.path(), o);
}

const size_t kHpSize = 12 + 480 * (6 + 88) + 4 + 1;  // 100 dpi, whole VGA screen
const size_t kEpSize = 5 + 60 * (5 + 5 + 640 + 1);   // 60 bands of 640 dot columns

TEST(PlotRun, YesToBothLeavesATitledPlotAndBursts) {
  scratch_dir d;
  run_result r = run_plot(d, "y\ry");
  EXPECT_EQ(r.status, 1) << r.out;
  std::smatch m;
  std::regex title(
      "\nGRID12\\.VXY, 12 Cities, (\\d\\.\\d{3}) ATR, (\\d+\\.\\d{3})% Success by XYFORGE\n");
  ASSERT_TRUE(std::regex_search(r.out, m, title)) << r.out;
  std::string line = m[0].str().substr(1, m[0].length() - 2);
  EXPECT_NE(r.out.find("\nCreated CAP00.HP -- Press any key...\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Starbursts ? [N] "), std::string::npos);
  EXPECT_TRUE(std::regex_search(r.out, std::regex("\nCity ([1-9]|1[0-2])\n"))) << r.out;
  EXPECT_EQ(read_bytes(d.file("CAP00.HP")).size(), kHpSize);

  run_opts o;
  o.args = {"CAP00.HP", "plot.png"};
  run_result v = run_prog(bin_path("capview"), d.path(), o);
  ASSERT_EQ(v.status, 0) << v.err;
  png_gray p;
  ASSERT_TRUE(png_load(d.file("plot.png"), &p));
  ASSERT_EQ(p.width, 704);
  ASSERT_EQ(p.height, 480);
  // The title on the bottom line, centred: its dots lie within its letter
  // cells, the first and the last cell each showing some.
  int first = 9999, last = -1, map_dots = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 64; x < 704; ++x) {
      if (!p.black(x, y)) continue;
      if (y >= 469)
        first = std::min(first, x - 64), last = std::max(last, x - 64);
      else
        ++map_dots;
    }
  int width = static_cast<int>(line.size()) * 8, left = (639 - width) / 2;
  EXPECT_GE(first, left);
  EXPECT_LT(first, left + 8);
  EXPECT_LE(last, left + width - 1);
  EXPECT_GT(last, left + width - 9);
  // Twelve city marks of eight dots each, and nothing else above the title.
  EXPECT_EQ(map_dots, 12 * 8);
}

TEST(PlotRun, CapitalYIsNoAtEitherPrompt) {
  struct Case {
    std::string keys;
    bool plot, bursts;
  } cases[] = {
      {"Yy", false, true},
      {"y\rY", true, false},
      {"YY", false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.keys);
    scratch_dir d;
    run_result r = run_plot(d, c.keys);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(file_exists(d.file("CAP00.HP")), c.plot);
    EXPECT_EQ(r.out.find("Success by XYFORGE") != std::string::npos, c.plot) << r.out;
    EXPECT_EQ(count_of(r.out, "Starbursts ? [N] "), 1);
    EXPECT_EQ(std::regex_search(r.out, std::regex("\nCity \\d+\n")), c.bursts) << r.out;
  }
}

TEST(PlotRun, BurstsEndAtTheFirstKeyLeftWhenTheInputHasEnded) {
  // Bytes after the "y" (the line end echo adds, say) are keys that nothing
  // else reads: once the input has ended the bursts find them and stop.
  for (std::string rest :
       {std::string("\n"), std::string("\r\n"), std::string("abc"), std::string("\0;", 2)}) {
    SCOPED_TRACE(rest);
    scratch_dir d;
    write_file(d.file("GRID12.MAT"), sample_set());
    run_opts o;
    o.input = kToPlot + "Yy" + rest;
    o.timeout_s = 10;
    run_result r = run_prog(bin_path("xyforge"), d.path(), o);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(std::regex_search(r.out, std::regex("\nCity \\d+\n")));
    EXPECT_LT(count_of(r.out, "\nCity "), 100);
  }
}

TEST(PlotRun, PrinterSettingChoosesTheOutput) {
  struct Case {
    std::string printer, file, head;
    size_t size;
  } cases[] = {
      {"ep", "CAP00.EP",
       std::string("\x1b@\x1b"
                   "3\x18",
                   5),
       kEpSize},
      {"HP3", "CAP01.HP", "\x1b*t100R\x1b*r0A", kHpSize},
      {"OK", "PRN", "", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.printer);
    scratch_dir d;
    write_file(d.file("CAP00.HP"), "taken");
    run_result r = run_plot(d, "y\rn", {{"PRINTER", c.printer}});
    EXPECT_EQ(r.status, 1) << r.out;
    std::string got = read_file(d.file(c.file));
    EXPECT_EQ(got.size(), c.size);
    EXPECT_EQ(got.substr(0, c.head.size()), c.head);
    EXPECT_NE(r.out.find("Created " + c.file + " -- Press any key..."), std::string::npos);
    EXPECT_EQ(read_file(d.file("CAP00.HP")), "taken");
  }
}

TEST(PlotRun, NoFreeCaptureNameMakesNoPlotAndTheRunGoesOn) {
  struct Case {
    std::string printer, tag;
  } cases[] = {{"", "HP"}, {"EP", "EP"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.tag);
    scratch_dir d;
    for (int n = 0; n < 100; ++n) {
      char name[16];
      snprintf(name, sizeof name, "CAP%02d.%s", n, c.tag.c_str());
      write_file(d.file(name), "mine");
    }
    run_result r = run_plot(d, "y\ry", {{"PRINTER", c.printer}});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("\nNo free capture file name CAP00..CAP99  --More--\n"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("Created CAP"), std::string::npos);
    EXPECT_EQ(read_file(d.file("CAP99." + c.tag)), "mine");
    EXPECT_EQ(count_of(r.out, "Starbursts ? [N] "), 1);
    EXPECT_TRUE(std::regex_search(r.out, std::regex("\nCity \\d+\n"))) << r.out;
  }
}

TEST(PlotRun, KeyDuringTheCaptureEndsTheProgram) {
  scratch_dir d;
  run_result r = run_plot(d, "y");  // the input ends: a key is waiting at the first row
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(r.out.find("Program terminated by keystroke"), std::string::npos) << r.out;
  // The capture was cut after its head: no CAP00.HP, and no temporary left.
  EXPECT_FALSE(file_exists(d.file("CAP00.HP")));
  for (const auto &e : std::filesystem::directory_iterator(d.path()))
    EXPECT_EQ(e.path().filename().string().find("CAP00.HP"), std::string::npos) << e.path();
  EXPECT_EQ(r.out.find("Starbursts"), std::string::npos);
  // Through a link (the name free, its target missing) the capture is written
  // straight to the target, where the cut shows: the head, and no row.
  scratch_dir l;
  ASSERT_EQ(symlink("SEEN", l.file("CAP00.HP").c_str()), 0);
  r = run_plot(l, "y");
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_EQ(read_file(l.file("SEEN")), "\x1b*t100R\x1b*r0A");
}

}  // namespace
