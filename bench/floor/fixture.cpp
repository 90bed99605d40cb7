// fixture.cpp: the data of the floor benchmarks, written into one folder.
//
//   floor_fixture DIR
//     DIR/t16  BENCH400.MAT (400 random cities, 16 neighbours), 90 former
//              tours in TOURSET.BIN/TOURMAP.BIN, keys "1\n" (TALYX /4, pairly)
//     DIR/t32  the same set with 32 neighbours (TALYX /1 /2 /3 /5, XYFORGE /b)
//     DIR/enr  RING400.MAT (400 cities on a circle, 32 neighbours) registered
//              as a tour with no tours yet, RING400.TOR the circle in order
//     DIR/tsp  BENCH400.tsp, the random cities as a TSPLIB EUC_2D instance
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "history.h"
#include "matfile.h"
#include "tourgen.h"

namespace {

constexpr int NCITY = 400;
constexpr int NTOUR = 90;

void put(const std::filesystem::path &path, const std::string &bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<mat_point> cities() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0, 1000);
  std::vector<mat_point> pts;
  for (int i = 0; i < NCITY; ++i) pts.push_back({u(rng), u(rng)});
  return pts;
}

void tourset(const std::filesystem::path &dir, int depth) {
  std::filesystem::create_directories(dir);
  put(dir / "BENCH400.MAT", mat_from_points(cities(), depth));
  hist_registry reg;
  hist_block b{NCITY, "BENCH400.MAT", 0, 0, {}};
  for (int i = 0; i < NTOUR; ++i) b.maps.push_back({100000 + 10 * i, 1, static_cast<int16_t>(i)});
  reg.blocks.push_back(b);
  reg.ntourmap = NTOUR;
  put(dir / "TOURSET.BIN", hist_tourset_bytes(reg));
  put(dir / "TOURMAP.BIN", hist_tourmap_bytes(near_tours(NCITY, NTOUR, NCITY)));
  put(dir / "keys", "1\n");
}

void checkin(const std::filesystem::path &dir) {
  std::filesystem::create_directories(dir);
  put(dir / "RING400.MAT", mat_ring(NCITY, 32));
  hist_registry reg;
  reg.blocks.push_back({NCITY, "RING400.MAT", 0, 0, {}});
  put(dir / "TOURSET.BIN", hist_tourset_bytes(reg));
  put(dir / "TOURMAP.BIN", "");
  std::string tor = "Tour of 400 cities\r\n---\r\n";
  for (int i = 1; i <= NCITY; ++i) tor += std::to_string(i) + " " + std::to_string(i) + "\r\n";
  put(dir / "RING400.TOR", tor);
}

void tsplib(const std::filesystem::path &dir) {
  std::filesystem::create_directories(dir);
  std::string s =
      "NAME : BENCH400\nTYPE : TSP\nDIMENSION : 400\nEDGE_WEIGHT_TYPE : EUC_2D\n"
      "NODE_COORD_SECTION\n";
  std::vector<mat_point> pts = cities();
  char line[80];
  for (int i = 0; i < NCITY; ++i) {
    snprintf(line, sizeof line, "%d %.3f %.3f\n", i + 1, pts[static_cast<size_t>(i)].first,
             pts[static_cast<size_t>(i)].second);
    s += line;
  }
  put(dir / "BENCH400.tsp", s + "EOF\n");
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: floor_fixture DIR\n");
    return 2;
  }
  std::filesystem::path dir = argv[1];
  tourset(dir / "t16", 16);
  tourset(dir / "t32", 32);
  checkin(dir / "enr");
  tsplib(dir / "tsp");
  return 0;
}
