// checkin_test.cpp: checkout's comparison, trace and damage checks; logtour's
// ranking, write order and checked writes; asclog's lines; mapsort.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "conio.h"
#include "files.h"
#include "net.h"
#include "screen.h"
#include "sys.h"

namespace {

// Six cities on a hexagon; tour A and tour B have the same length (9928) but
// are different cycles.  A_REV is A recorded the other way round from city 0.
const std::vector<int> TOUR_A = {0, 2, 4, 1, 3, 5};
const std::vector<int16_t> A_REV = {0, 5, 3, 1, 4, 2};
const std::vector<int16_t> REC_B = {0, 1, 3, 5, 2, 4};
// With radius 1000 the hexagon's sides are 1000, its short diagonals 1732 and its long ones 2000.
// Each tour uses four short diagonals, one long one and one side: 4 * 1732 + 2000 + 1000 = 9928.
constexpr int32_t LEN_A = 9928;

class Checkin : public ::testing::Test {
 protected:
  scratch_dir dir;
  void SetUp() override {
    dir.enter();
    con_reset(SCR_CAPTURE);
    net_ring(6);
    net_tour(TOUR_A);
    bestpossible = 6000;
    howgood();
    trace = 0;
    video = 0;
    bestscore = 0;
  }
  void TearDown() override {
    net_free();
    net_free_registry();
  }
  // One set SIX.MAT with the given index and records.
  void history(const std::vector<hist_entry> &maps, const std::vector<std::vector<int16_t>> &recs) {
    hist_registry reg;
    reg.ntourmap = static_cast<int16_t>(recs.size());
    reg.blocks.push_back({6, "SIX.MAT", 6000, 0, maps});
    write_file("TOURSET.BIN", hist_tourset_bytes(reg));
    write_file("TOURMAP.BIN", hist_tourmap_bytes(recs));
    net_registry(reg, 0);
  }
};

TEST_F(Checkin, SameTotalIsCheckedInEitherDirectionOtherTotalsAreSkipped) {
  ASSERT_EQ(totdist, LEN_A);
  // Rank 1 points past the end of the file: reading it would be fatal.
  history({{9000, 1, 50}, {LEN_A, 1, 1}, {LEN_A, 2, 0}}, {A_REV, REC_B});
  // Rank 2 has the right total but holds tour B, so the search must go on to rank 3, which holds A
  // reversed. oldrank counts from 0, hence 2.
  EXPECT_EQ(checkout(), 1);
  EXPECT_EQ(oldrank, 2);
  EXPECT_FALSE(file_exists("MATCH.LOG"));  // trace is off

  history({{LEN_A, 1, 1}}, {A_REV, REC_B});
  EXPECT_EQ(checkout(), 0);
  EXPECT_EQ(oldrank, -1);
}

TEST_F(Checkin, TraceLogsSameDistanceMismatchesToMatchLog) {
  trace = 1;
  // The first entry is tour B and gets logged; the second is A reversed and matches. The log must
  // hold one block only, so a match adds nothing to it.
  history({{LEN_A, 1, 1}, {LEN_A, 1, 0}}, {A_REV, REC_B});
  EXPECT_EQ(checkout(), 1);
  EXPECT_EQ(oldrank, 1);
  EXPECT_EQ(read_file("MATCH.LOG"),
            "\r\nSame tour distance 9928 with rank 1\r\n"
            "trace = 1\r\n"
            "nnn tourid binmap(map->mapid = 1)\r\n"
            "  1      0      0\r\n"
            "  2      2      1 *\r\n"
            "  3      4      3 *\r\n"
            "  4      1      5 *\r\n"
            "  5      3      2 *\r\n"
            "  6      5      4 *\r\n");
  EXPECT_NE(scr_captured().find("Logged comparison with tour 1, same dist 9928, to MATCH.LOG"),
            std::string::npos);
}

TEST_F(Checkin, MatchLogIsAppendedUpTo50000Bytes) {
  trace = 1;
  // The only entry is a mismatch of equal length, so every checkout has something to log and the
  // file size alone decides whether it is written.
  history({{LEN_A, 1, 1}}, {A_REV, REC_B});
  for (size_t size : {static_cast<size_t>(50000), static_cast<size_t>(50001)}) {
    write_file("MATCH.LOG", std::string(size, 'x'));
    EXPECT_EQ(checkout(), 0);
    size_t after = read_file("MATCH.LOG").size();
    if (size == 50000)
      EXPECT_GT(after, size);
    else
      EXPECT_EQ(after, size);
  }
}

// The message is a regular expression matched against the child's stderr, which is why literal
// parentheses in it are escaped.
struct damage_case {
  const char *name;
  std::string tourmap;
  int mapid;
  const char *message;
};

TEST_F(Checkin, DamagedRecordsAreReportedNeverUsed) {
  std::string two = hist_tourmap_bytes({A_REV, REC_B});
  const damage_case cases[] = {
      {"past the end", two, 2, "checkout: record 2 lies beyond the end of TOURMAP.BIN"},
      {"half a record", two.substr(0, 804 + 400), 1,
       "checkout: record 1 lies beyond the end of TOURMAP.BIN"},
      {"first city", hist_tourmap_bytes({{2, 4, 1, 3, 5, 0}}), 0,
       "Unexpected first city \\(cid 2\\) in map 1 of TOURMAP.BIN"},
  };
  for (const auto &c : cases) {
    history({{LEN_A, 1, static_cast<int16_t>(c.mapid)}}, {});
    write_file("TOURMAP.BIN", c.tourmap);
    EXPECT_EXIT((con_reset(SCR_PLAIN, 2), checkout()), ::testing::ExitedWithCode(2), c.message)
        << c.name;
    net_free_registry();
  }
  history({{LEN_A, 1, 0}}, {A_REV});
  std::filesystem::remove("TOURMAP.BIN");
  EXPECT_EXIT((con_reset(SCR_PLAIN, 2), checkout()), ::testing::ExitedWithCode(2),
              "TOURMAP.BIN not found");
}

// A record made before the matrix was edited to fewer cities may hold ids
// the set no longer has: compared, it is simply another tour.
TEST_F(Checkin, RecordWithIdsTheSetLacksIsNoMatch) {
  // Each record agrees with tour A except in one place, the fourth city or the last, so a
  // comparison that stopped early would wrongly report a match.
  for (const std::vector<int16_t> &rec :
       {std::vector<int16_t>{0, 2, 4, 9, 3, 5}, {0, 2, 4, 1, 3, -1}}) {
    history({{LEN_A, 1, 0}}, {rec});
    EXPECT_EQ(checkout(), 0);
    EXPECT_EQ(oldrank, -1);
    net_free_registry();
  }
}

TEST_F(Checkin, RepeatedTourRaisesItsHitsAndWritesOnlyTheBlock) {
  history({{LEN_A, 1, 0}}, {A_REV});
  bestscore = score;  // as the loader sets it from the best former tour
  std::string before = read_file("TOURMAP.BIN");
  ASSERT_EQ(checkout(), 1);
  logtour(-1.0f);
  hist_registry got = hist_parse_tourset(read_bytes("TOURSET.BIN"));
  ASSERT_EQ(got.blocks.size(), 1u);
  // Hits go from 1 to 2 while the record number stays 0, and TOURMAP.BIN must keep its bytes
  // because no new record is needed.
  EXPECT_EQ(got.blocks[0].maps, (std::vector<hist_entry>{{LEN_A, 2, 0}}));
  EXPECT_EQ(read_file("TOURMAP.BIN"), before);
  EXPECT_NE(scr_captured().find(" SIX.MAT, Rank 1, Dist 9928\n"), std::string::npos);
  EXPECT_EQ(scr_captured().find("New Best"), std::string::npos);
  EXPECT_FALSE(file_exists("DLOG"));
}

TEST_F(Checkin, NewTourRanksAfterRecordedToursOfEqualLength) {
  history({{9000, 3, 1}, {LEN_A, 1, 0}, {9999, 1, 2}}, {REC_B, REC_B, REC_B});
  ASSERT_EQ(checkout(), 0);
  // A record is 402 ids but the tour fills only 6. Stale 7s in mapped would show up in the tail if
  // logtour did not clear it; the last check below expects 396 zeros.
  for (auto &m : mapped) m = 7;  // whatever the table held before
  logtour(-1.0f);
  EXPECT_EQ(oldrank, 2);
  hist_registry got = hist_parse_tourset(read_bytes("TOURSET.BIN"));
  EXPECT_EQ(got.ntourmap, 4);
  // The new entry goes behind the equal 9928 and pushes 9999 down to rank 4. Its record number is
  // 3, the old record count, because records are appended and never sorted.
  EXPECT_EQ(got.blocks[0].maps,
            (std::vector<hist_entry>{{9000, 3, 1}, {LEN_A, 1, 0}, {LEN_A, 1, 3}, {9999, 1, 2}}));
  std::vector<uint8_t> tm = read_bytes("TOURMAP.BIN");
  ASSERT_EQ(tm.size(), 4u * 804);
  EXPECT_EQ(hist_record(tm, 3, 6), (std::vector<int16_t>{0, 2, 4, 1, 3, 5}));
  std::vector<int16_t> full = hist_record(tm, 3, 402);
  EXPECT_EQ(std::vector<int16_t>(full.begin() + 6, full.end()), std::vector<int16_t>(396, 0));
  EXPECT_NE(scr_captured().find(" SIX.MAT, Rank 3, Dist 9928\n"), std::string::npos);
}

TEST_F(Checkin, MissingRegistryLeavesTheHistoryUntouched) {
  history({}, {REC_B});
  std::filesystem::remove("TOURSET.BIN");
  std::string before = read_file("TOURMAP.BIN");
  ASSERT_EQ(checkout(), 0);
  EXPECT_EXIT((con_reset(SCR_PLAIN, 2), logtour(-1.0f)), ::testing::ExitedWithCode(2),
              "TOURSET.BIN not found");
  EXPECT_EQ(read_file("TOURMAP.BIN"), before);
}

TEST_F(Checkin, FailedRecordWriteEndsBeforeTheIndexIsWritten) {
  history({}, {REC_B});
  std::string before = read_file("TOURSET.BIN");
  std::filesystem::remove("TOURMAP.BIN");
  std::filesystem::create_symlink("/dev/full", "TOURMAP.BIN");
  ASSERT_EQ(checkout(), 0);
  EXPECT_EXIT((con_reset(SCR_PLAIN, 2), logtour(-1.0f)), ::testing::ExitedWithCode(2),
              "Cannot write TOURMAP.BIN");
  EXPECT_EQ(read_file("TOURSET.BIN"), before);
}

// The solver takes no lock: a registry it changed after the check-in read it
// is not written over.  Here it raises the record count while the new
// record is being written.
TEST_F(Checkin, RegistryChangedByTheSolverIsNotWrittenOver) {
  history({}, {REC_B});
  ASSERT_EQ(checkout(), 0);
  auto solver = [](int fd, const void *p, size_t n, off_t off) -> ssize_t {
    ssize_t k = sys_real.pwrite(fd, p, n, off);
    std::string set = read_file("TOURSET.BIN");
    set[2] = 9;
    write_file("TOURSET.BIN", set);
    sys.pwrite = sys_real.pwrite;
    return k;
  };
  std::string set;
  EXPECT_EXIT((con_reset(SCR_PLAIN, 2), sys.pwrite = solver, logtour(-1.0f)),
              ::testing::ExitedWithCode(2),
              "TOURSET.BIN was changed by another program; stopped rather than write over it");
  hist_registry got = hist_parse_tourset(read_bytes("TOURSET.BIN"));
  EXPECT_EQ(got.ntourmap, 9);
  EXPECT_TRUE(got.blocks[0].maps.empty());
}

// The solver records a tour (appends a record to TOURMAP.BIN) once the
// check-in has opened the history and noted its size: the check-in's own
// record would land on top of it, so it stops and writes nothing.
TEST_F(Checkin, HistoryGrownByTheSolverIsNotWrittenOver) {
  history({}, {REC_B});
  ASSERT_EQ(checkout(), 0);
  const std::string set = read_file("TOURSET.BIN");
  const std::string solved = read_file("TOURMAP.BIN") + std::string(MAPRECSIZ, '\1');
  auto solver = [](int fd, struct stat *st) -> int {
    int r = sys_real.fstat(fd, st);
    struct stat map;
    if (r == 0 && stat("TOURMAP.BIN", &map) == 0 && map.st_ino == st->st_ino) {
      std::ofstream("TOURMAP.BIN", std::ios::binary | std::ios::app)
          << std::string(MAPRECSIZ, '\1');
      sys.fstat = sys_real.fstat;
    }
    return r;
  };
  EXPECT_EXIT((con_reset(SCR_PLAIN, 2), sys.fstat = solver, logtour(-1.0f)),
              ::testing::ExitedWithCode(2),
              "TOURMAP.BIN was changed by another program; stopped rather than write over it");
  EXPECT_EQ(read_file("TOURSET.BIN"), set);
  EXPECT_EQ(read_file("TOURMAP.BIN"), solved);
}

TEST_F(Checkin, FullHistoryKeepsOutATourAsLongAsTheWorstAndLogsRank999) {
  std::vector<hist_entry> maps;
  // Totals run from 9000 to 9880 for the first 89 ranks. Only the last entry is as long as the
  // current tour, and it holds tour B, so checkout finds no match.
  for (int r = 0; r < 90; ++r) maps.push_back({9000 + 10 * r, 1, static_cast<int16_t>(r)});
  maps.back().totdist = LEN_A;  // the worst is exactly as long as the tour
  history(maps, std::vector<std::vector<int16_t>>(90, REC_B));
  std::string set = read_file("TOURSET.BIN"), map = read_file("TOURMAP.BIN");
  strcpy(tourlog, "RUN.LOG");
  t0 = static_cast<int32_t>(time(nullptr));
  ntour = 10;  // a second passing on the clock still rounds to 0 per tour
  totdist0 = 12000;
  for (float drag : {-1.0f, 0.5f}) {
    ASSERT_EQ(checkout(), 0);
    logtour(drag);
    EXPECT_EQ(oldrank, -1);
    EXPECT_EQ(nmaps, 90);
  }
  EXPECT_EQ(count_of(scr_captured(), "New tour found but 9928 totdist not among 90 best 9928\n"),
            2);
  // Of the two passes only drag 0.5 is logged, as 0.5 * 1000 = 500; the pass with -1 leaves
  // neither log.
  EXPECT_EQ(read_file("RUN.LOG"), "drag 500, 0 sec/tour, 12000 start, 9928 end (rank 999)\r\n");
  EXPECT_EQ(read_file("DLOG"), "  10   9928\r\n");
  EXPECT_EQ(read_file("TOURSET.BIN"), set);
  EXPECT_EQ(read_file("TOURMAP.BIN"), map);
}

TEST_F(Checkin, AsclogAppendsTheRunLineAndDlogOnlyForANonNegativeDrag) {
  strcpy(tourlog, "RUN.LOG");
  asclog(-1.0f, 3);
  EXPECT_FALSE(file_exists("RUN.LOG"));
  EXPECT_FALSE(file_exists("DLOG"));

  t0 = static_cast<int32_t>(time(nullptr)) - 1000;
  ntour = 10;
  totdist0 = 12000;
  // The drag is written in thousandths and rounded: 250.6 becomes 251. The time is 1000 seconds
  // over 10 tours, so 100 each, even if the clock moves on a second.
  asclog(0.2506f, 3);
  ntour = 0;  // no tour completed: no time per tour
  asclog(1.0f, 999);
  EXPECT_EQ(read_file("RUN.LOG"),
            "drag 251, 100 sec/tour, 12000 start, 9928 end (rank 3)\r\n"
            "drag 1000, 0 sec/tour, 12000 start, 9928 end (rank 999)\r\n");
  EXPECT_EQ(read_file("DLOG"), "  10   9928\r\n   0   9928\r\n");
}

// mapsort takes pointers to maptype pointers, the form a sort of the mapz table passes. Equal
// distances give 1 in either argument order, whatever the record numbers.
TEST(Mapsort, NeverReportsEquality) {
  maptype a{100, 1, 0}, b{100, 1, 1}, c{200, 1, 2};
  maptype *pa = &a, *pb = &b, *pc = &c;
  EXPECT_EQ(mapsort(&pa, &pc), -1);
  EXPECT_EQ(mapsort(&pc, &pa), 1);
  EXPECT_EQ(mapsort(&pa, &pb), 1);
  EXPECT_EQ(mapsort(&pb, &pa), 1);
}

}  // namespace
