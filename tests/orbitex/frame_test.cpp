// ORBITEX's batch run with TSP_PNG: one headless picture of the final tour,
// its links drawn between the cities' places on the coordinate map.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <dirent.h>

#include "pngread.h"
#include "runfix.h"

namespace {

int round_half_away(double v) {
  return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

TEST(OrbitexFrame, ABatchRunLeavesOnePictureOfItsFinalTour) {
  std::vector<mat_point> p = {{478, 561}, {196, 90},  {930, 152}, {747, 658},
                              {320, 530}, {480, 590}, {790, 280}, {880, 760},
                              {950, 650}, {920, 520}, {600, 270}, {90, 40}};
  scratch_dir dir;
  write_file(dir.file("C12.MAT"), mat_from_points(p, 8));
  std::string vxy = "C12.VXY - Virtual XY coordinates for 12 cities.  See also C12.MAT\r\n---\r\n";
  for (size_t i = 0; i < p.size(); ++i) {
    char line[40];
    snprintf(line, sizeof line, "%3d %7.0f %7.0f\r\n", static_cast<int>(i + 1), p[i].first,
             p[i].second);
    vxy += line;
  }
  write_file(dir.file("C12.VXY"), vxy);
  run_result r = orbitex_run(dir.path(), {"/b", "/n2", "/s1", "/tour", "C12.MAT"}, "",
                             {{"TSP_PNG", dir.file("shot")}});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  int pictures = 0;
  if (DIR *d = opendir(dir.path().c_str())) {
    while (dirent *e = readdir(d)) pictures += std::string(e->d_name).rfind("shot-", 0) == 0;
    closedir(d);
  }
  EXPECT_EQ(pictures, 1);
  png_gray g;
  ASSERT_TRUE(png_load(dir.file("shot-0001.png"), &g));
  int maxx = g.width - 1, maxy = g.height - 1;
  double xf = (maxx - 40) / (950.0 - 90.0), yf = (maxy - 40) / (760.0 - 40.0);
  auto sx = [&](int c) { return round_half_away((p[c].first - 90) * xf) + 20; };
  auto sy = [&](int c) { return (maxy - 20) - round_half_away((p[c].second - 40) * yf); };
  auto lit = [&](int x, int y) {
    for (int ddx = -1; ddx <= 1; ++ddx)
      for (int ddy = -1; ddy <= 1; ++ddy)
        if (!g.black(x + ddx, y + ddy)) return true;
    return false;
  };
  // The run's best is the best recorded tour: every one of its links is
  // drawn, each city's square too.
  hist_block b = set_block(dir.path(), "C12.MAT");
  ASSERT_FALSE(b.maps.empty());
  auto ids = hist_record(read_bytes(dir.file("TOURMAP.BIN")), b.maps[0].mapid, 12);
  for (size_t j = 0; j < ids.size(); ++j) {
    int a = ids[j], z = ids[(j + 1) % ids.size()];
    EXPECT_TRUE(lit(sx(a), sy(a))) << "city " << a + 1;
    EXPECT_TRUE(lit((sx(a) + sx(z)) / 2, (sy(a) + sy(z)) / 2)) << "link " << a + 1 << "-" << z + 1;
  }
  long white = 0;
  for (uint8_t v : g.px) white += v >= 128;
  EXPECT_LT(white, static_cast<long>(g.px.size()) / 20) << "a picture of lines on black";
}

}  // namespace
