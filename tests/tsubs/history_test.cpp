// history_test.cpp: loadmap's ring and damage checks, histor's table,
// shuffle's permutation; the ring built from a city order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "conio.h"
#include "core.h"
#include "files.h"
#include "net.h"
#include "screen.h"

namespace {

class History : public ::testing::Test {
 protected:
  scratch_dir dir;
  void SetUp() override {
    dir.enter();
    con_reset(SCR_CAPTURE);
    net_ring(4);  // a square: sides 1414, diagonals 2000
    bestpossible = 5656;
  }
  void TearDown() override {
    net_free();
    net_free_registry();
  }
};

TEST_F(History, LoadmapRebuildsTheRingFromARecord) {
  write_file("TOURMAP.BIN", hist_tourmap_bytes({{0, 1, 2, 3}, {0, 3, 1, 2}}));
  loadmap(1, 1);
  EXPECT_EQ(firstcity, citz[0]);
  // City 0 is repeated at the end so that the loop also checks the closing link from 2 back to 0,
  // in both directions.
  const int order[] = {0, 3, 1, 2, 0};
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(citz[order[j]]->to, citz[order[j + 1]]);
    EXPECT_EQ(citz[order[j + 1]]->from, citz[order[j]]);
  }
  EXPECT_EQ(citz[3]->dist, 2000);
  EXPECT_EQ(totdist, 1414 + 2000 + 1414 + 2000);
  // mapped gets the first city again after the last one, so the closing step can be read like the
  // others.
  EXPECT_EQ(mapped[4], 0);
}

TEST_F(History, RingLinkFollowsTheOrderAndClosesTheRing) {
  const int16_t order[] = {2, 0, 3, 1};
  ring_link(order, 4);
  for (int j = 0; j < 4; ++j) {
    citytype *a = citz[order[j]], *b = citz[order[(j + 1) % 4]];
    EXPECT_EQ(a->to, b) << j;
    EXPECT_EQ(b->from, a) << j;
    EXPECT_EQ(a->dist, span(a, b)) << j;
  }
  EXPECT_EQ(citz[2]->dist, 2000);  // 2 to 0 and 3 to 1 are diagonals of the square,
  EXPECT_EQ(citz[0]->dist, 1414);  // 0 to 3 and 1 to 2 sides
  EXPECT_EQ(citz[3]->dist, 2000);
  // One city is a ring of itself; none links nothing.
  const int16_t one[] = {1};
  ring_link(one, 1);
  EXPECT_EQ(citz[1]->to, citz[1]);
  EXPECT_EQ(citz[1]->from, citz[1]);
  citytype *to0 = citz[0]->to;
  ring_link(one, 0);
  EXPECT_EQ(citz[0]->to, to0);
}

TEST_F(History, LoadmapWithoutLoadcityChangesOnlyMapped) {
  write_file("TOURMAP.BIN", hist_tourmap_bytes({{0, 3, 1, 2}}));
  // This ring differs from the record, and 77 is no real total, so any change loadmap made to the
  // links or to totdist would show.
  net_tour({0, 1, 2, 3});
  totdist = 77;
  loadmap(0, 0);
  EXPECT_EQ(std::vector<int16_t>(mapped, mapped + 5), (std::vector<int16_t>{0, 3, 1, 2, 0}));
  EXPECT_EQ(citz[0]->to, citz[1]);
  EXPECT_EQ(citz[3]->to, citz[0]);
  EXPECT_EQ(totdist, 77);
}

TEST_F(History, LoadmapReportsDamageNeverUsesIt) {
  struct {
    std::string file;
    int mapid;
    const char *message;
  } cases[] = {
      {hist_tourmap_bytes({{0, 3, 1, 2}}), 1,
       "loadmap: record 1 lies beyond the end of TOURMAP.BIN"},
      {hist_tourmap_bytes({{0, 3, 1, 2}}).substr(0, 803), 0,
       "loadmap: record 0 lies beyond the end of TOURMAP.BIN"},
      {hist_tourmap_bytes({{0, 3, 4, 2}}), 0,
       "loadmap: city id 4 out of range in record 0 of TOURMAP.BIN"},
      {hist_tourmap_bytes({{1, 3, 1, 2}}), 0,
       "loadmap: city id 1 repeated in record 0 of TOURMAP.BIN"},
  };
  for (const auto &c : cases) {
    write_file("TOURMAP.BIN", c.file);
    EXPECT_EXIT((con_reset(SCR_PLAIN, 2), loadmap(c.mapid, 1)), ::testing::ExitedWithCode(2),
                c.message);
  }
  std::filesystem::remove("TOURMAP.BIN");
  EXPECT_EXIT((con_reset(SCR_PLAIN, 2), loadmap(0, 1)), ::testing::ExitedWithCode(2),
              "TOURMAP.BIN not found.  It is created by ZOLT");
}

// Tours of rank i+1 with nhit i+1 and totdist 5000 + 100 i.
void tours(int n) {
  hist_registry reg;
  // Only the globals are filled; histor's tests need no registry files.
  reg.blocks.push_back({4, "SQ.MAT", 0, 0, {}});
  for (int i = 0; i < n; ++i)
    reg.blocks[0].maps.push_back(
        {5000 + 100 * i, static_cast<int16_t>(i + 1), static_cast<int16_t>(i)});
  net_registry(reg, 0);
}

// Cuts off whatever was printed before the table. Without a table the whole transcript comes back,
// so a failed comparison shows what was printed instead.
std::string table_of(const std::string &transcript) {
  size_t at = transcript.find("Best ");
  return at == std::string::npos ? transcript : transcript.substr(at);
}

const char HEAD[] =
    " n-hit---dist   n-hit---dist   n-hit---dist   n-hit---dist   n-hit---dist\n"
    "-------------  -------------  -------------  -------------  -------------\n";

TEST_F(History, HistorFillsColumnsTopToBottom) {
  struct {
    int n, nlist;
    int wide;
    std::string lines;
  } cases[] = {
      {12, 20, 0,
       "Best 12 of 12 former solutions to SQ.MAT:\n" + std::string(HEAD) +
           " 1  1    5000   4  4    5300   7  7    5600  10 10    5900  \n"
           " 2  2    5100   5  5    5400   8  8    5700  11 11    6000  \n"
           " 3  3    5200   6  6    5500   9  9    5800  12 12    6100  \n"},
      {7, 20, 0,
       "Best 7 of 7 former solutions to SQ.MAT:\n" + std::string(HEAD) +
           " 1  1    5000   3  3    5200   5  5    5400   7  7    5600  \n"
           " 2  2    5100   4  4    5300   6  6    5500  \n"},
      // A field wider than its column is cut by the next; the fifth has no
      // trailing blanks.
      {12, 5, 123,
       "Best 5 of 12 former solutions to SQ.MAT:\n" + std::string(HEAD) +
           " 1 123    5000  2  2    5100   3  3    5200   4  4    5300   5  5    5400\n"},
      {0, 20, 0, "Best 0 of 0 former solutions to SQ.MAT:\n" + std::string(HEAD)},
  };
  for (const auto &c : cases) {
    tours(c.n);
    if (c.wide) mapz[0]->nhit = static_cast<int16_t>(c.wide);
    con_reset(SCR_CAPTURE);
    histor(c.nlist);
    EXPECT_EQ(table_of(scr_captured()), c.lines) << c.n << " " << c.nlist;
    net_free_registry();
  }
}

TEST_F(History, ShuffleKeepsTheStargateLast) {
  // net_ring clears the city pointers without freeing them, so the fixture's four cities must be
  // freed first.
  net_free();
  net_ring(10, 1);
  irand(-1, 0);
  int moved = 0;
  for (int round = 0; round < 3; ++round) {
    // Clearing seq each round keeps a shuffle that wrote nothing from passing on the values of the
    // round before.
    for (auto &s : seq) s = -1;
    shuffle();
    EXPECT_EQ(seq[10], 10);
    std::vector<int16_t> real(seq, seq + 10);
    std::vector<int16_t> sorted = real;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int16_t> ids(10);
    std::iota(ids.begin(), ids.end(), static_cast<int16_t>(0));
    // Sorted, the first ten places must be exactly 0 to 9: no city lost, none twice, and the
    // stargate not among them.
    EXPECT_EQ(sorted, ids);
    if (real != ids) ++moved;
  }
  // One round may leave the order as it was by chance, so only one of the three has to change it.
  EXPECT_GT(moved, 0);
}

}  // namespace
