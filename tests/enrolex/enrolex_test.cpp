// enrolex_test.cpp: ENROLEX run end to end in scratch folders with scripted
// keys: the transcript, the exit status and the bytes of TOURSET.BIN and
// TOURMAP.BIN.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "files.h"
#include "history.h"
#include "matfile.h"
#include "run.h"

namespace {

// SIX.MAT: six cities on a hexagon of radius 1000, each listing all others:
// sides 1000, short diagonals 1732, long diagonals 2000.  The tour around
// the hexagon is 6000 long; TOUR_A (0 2 4 1 3 5) is 9928.
const std::vector<int16_t> AROUND = {0, 1, 2, 3, 4, 5};
const std::vector<int16_t> TOUR_A = {0, 2, 4, 1, 3, 5};

// A .TOR text: a header ending in a dashed rule, then "step city" lines of
// the 1-based city numbers.
std::string tor_text(const std::vector<int> &cities, const std::string &eol = "\r\n") {
  std::string s = "Tour solution" + eol + "step city" + eol + "---- ----" + eol;
  for (size_t i = 0; i < cities.size(); ++i)
    s += std::to_string(i + 1) + " " + std::to_string(cities[i]) + eol;
  return s;
}

hist_registry six_history(const std::vector<hist_entry> &maps, int ntourmap) {
  hist_registry reg;
  reg.ntourmap = static_cast<int16_t>(ntourmap);
  reg.blocks.push_back({6, "SIX.MAT", 6000, 0, maps});
  return reg;
}

class Enrolex : public ::testing::Test {
 protected:
  scratch_dir dir;
  run_result res;
  void SetUp() override { write_file(dir.file("SIX.MAT"), mat_ring(6, 5)); }
  void run(const std::string &keys, const std::vector<std::string> &args = {}) {
    run_opts o;
    o.input = keys;
    o.args = args;
    res = run_prog(bin_path("enrolex"), dir.path(), o);
    ASSERT_FALSE(res.timed_out);
  }
  void history(const hist_registry &reg, const std::vector<std::vector<int16_t>> &recs) {
    write_file(dir.file("TOURSET.BIN"), hist_tourset_bytes(reg));
    write_file(dir.file("TOURMAP.BIN"), hist_tourmap_bytes(recs));
  }
  hist_registry registry() { return hist_parse_tourset(read_bytes(dir.file("TOURSET.BIN"))); }
  std::vector<uint8_t> tourmap() { return read_bytes(dir.file("TOURMAP.BIN")); }
  bool said(const std::string &text) const { return res.out.find(text) != std::string::npos; }
};

TEST_F(Enrolex, FirstTourOfANewSetIsRegisteredAndRecorded) {
  write_file(dir.file("HEX.TOR"), tor_text({3, 4, 5, 6, 1, 2}));
  run("\n tour\n");  // Enter picks the one .TOR file; a key at --More--; the set is a tour
  EXPECT_EQ(res.status, 0) << res.out;
  EXPECT_TRUE(said("ENROLEX (Load .TOR file) Rev 1.1 24-Dec-1991\n"));
  EXPECT_TRUE(said("Found only one .MAT file SIX.MAT\n"));
  EXPECT_TRUE(said("Select appropriate .TOR tour solution file: [1] "));
  EXPECT_TRUE(said(" SIX.MAT, Rank 1, New Best Dist 6000\n"));

  std::vector<uint8_t> set = read_bytes(dir.file("TOURSET.BIN"));
  ASSERT_EQ(set.size(), 10u + 24 + 8);
  EXPECT_EQ(le16(set, 0), 1);   // ntourset
  EXPECT_EQ(le16(set, 2), 1);   // ntourmap
  EXPECT_EQ(le16(set, 10), 6);  // ncity
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(&set[12])), "SIX.MAT");
  EXPECT_EQ(le16(set, 30), 1);     // nmaps
  EXPECT_EQ(le16(set, 32), 0);     // trip
  EXPECT_EQ(le32(set, 34), 6000);  // totdist
  EXPECT_EQ(le16(set, 38), 1);     // nhit
  EXPECT_EQ(le16(set, 40), 0);     // mapid

  std::vector<uint8_t> map = tourmap();
  ASSERT_EQ(map.size(), 804u);
  EXPECT_EQ(hist_record(map, 0, 6), AROUND);  // from city 0 along the listed direction
}

TEST_F(Enrolex, ShorterTourTakesRankOneWithNewBestDist) {
  history(six_history({{9928, 1, 0}}, 1), {TOUR_A});
  write_file(dir.file("HEX.TOR"), tor_text({1, 2, 3, 4, 5, 6}, "\n"));
  run("\n");
  EXPECT_EQ(res.status, 0) << res.out;
  EXPECT_TRUE(said("6 cities, 1 former maps"));
  EXPECT_TRUE(said(" SIX.MAT, Rank 1, New Best Dist 6000\n"));
  hist_registry got = registry();
  EXPECT_EQ(got.ntourset, 1);
  EXPECT_EQ(got.ntourmap, 2);
  EXPECT_EQ(got.blocks[0].maps, (std::vector<hist_entry>{{6000, 1, 1}, {9928, 1, 0}}));
  std::vector<uint8_t> map = tourmap();
  ASSERT_EQ(map.size(), 2u * 804);
  EXPECT_EQ(hist_record(map, 0, 6), TOUR_A);
  EXPECT_EQ(hist_record(map, 1, 6), AROUND);
}

TEST_F(Enrolex, LongerTourTakesItsRankWithThePlainLine) {
  history(six_history({{6000, 1, 0}}, 1), {AROUND});
  write_file(dir.file("A.TOR"), tor_text({1, 3, 5, 2, 4, 6}));
  run("\n");
  EXPECT_EQ(res.status, 0) << res.out;
  EXPECT_TRUE(said(" SIX.MAT, Rank 2, Dist 9928\n"));
  EXPECT_EQ(registry().blocks[0].maps, (std::vector<hist_entry>{{6000, 1, 0}, {9928, 1, 1}}));
  EXPECT_EQ(hist_record(tourmap(), 1, 6), TOUR_A);
}

TEST_F(Enrolex, RecordedTourFromAnotherStartReversedIsMatched) {
  history(six_history({{6000, 1, 0}}, 1), {AROUND});
  std::string set = read_file(dir.file("TOURSET.BIN")), map = read_file(dir.file("TOURMAP.BIN"));
  write_file(dir.file("A.TOR"), tor_text({1, 3, 5, 2, 4, 6}));
  write_file(dir.file("REV.TOR"), tor_text({4, 3, 2, 1, 6, 5}));
  run("2\n");
  EXPECT_EQ(res.status, 0) << res.out;
  EXPECT_TRUE(said("Tour REV.TOR matched former tour rank #1 exactly"));
  EXPECT_TRUE(said("TOURSET.BIN and TOURMAP.BIN were not modified.\n"));
  EXPECT_EQ(read_file(dir.file("TOURSET.BIN")), set);
  EXPECT_EQ(read_file(dir.file("TOURMAP.BIN")), map);
}

// The matrix was edited from 12 cities to 6: a recorded tour as long as the
// new one holds ids the set no longer has.  It is another tour, so the new
// one is recorded after it.
TEST_F(Enrolex, RecordOfALargerFormerMatrixIsNoMatch) {
  hist_registry reg = six_history({{6000, 1, 0}}, 1);
  reg.blocks[0].ncity = 12;
  history(reg, {{0, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}});
  write_file(dir.file("HEX.TOR"), tor_text({1, 2, 3, 4, 5, 6}));
  run("\n");
  EXPECT_EQ(res.status, 0) << res.out;
  EXPECT_TRUE(said(" SIX.MAT, Rank 2, Dist 6000\n")) << res.out;
  hist_registry got = registry();
  EXPECT_EQ(got.blocks[0].ncity, 6);
  EXPECT_EQ(got.blocks[0].maps, (std::vector<hist_entry>{{6000, 1, 0}, {6000, 1, 1}}));
  EXPECT_EQ(hist_record(tourmap(), 1, 6), AROUND);
}

// A registry that is missing or empty (a kill while an older build made it)
// is made anew; the history it would no longer know is kept aside first,
// and a backup an earlier such run kept is never written over.
TEST_F(Enrolex, NewRegistryKeepsAnOrphanedHistoryAside) {
  struct {
    bool empty;
    size_t nold;
    const char *bak;
  } cases[] = {{false, 1, "TOURMAP.BAK"}, {true, 2, "TOURMAP.B01"}, {false, 3, "TOURMAP.B02"}};
  std::vector<std::string> kept;
  for (const auto &c : cases) {
    std::string old = hist_tourmap_bytes(std::vector<std::vector<int16_t>>(c.nold, TOUR_A));
    write_file(dir.file("TOURMAP.BIN"), old);
    if (c.empty)
      write_file(dir.file("TOURSET.BIN"), "");
    else
      std::remove(dir.file("TOURSET.BIN").c_str());
    write_file(dir.file("HEX.TOR"), tor_text({1, 2, 3, 4, 5, 6}));
    run("\n tour\n");
    EXPECT_EQ(res.status, 0) << res.out;
    EXPECT_TRUE(said(std::string("Kept the former TOURMAP.BIN as ") + c.bak +
                     "\nCreated new TOURSET.BIN and TOURMAP.BIN"))
        << res.out;
    kept.push_back(old);
    for (size_t k = 0; k < kept.size(); ++k)
      EXPECT_EQ(read_file(dir.file(cases[k].bak)), kept[k]) << cases[k].bak;
    EXPECT_EQ(registry().blocks[0].maps, (std::vector<hist_entry>{{6000, 1, 0}}));
    EXPECT_EQ(hist_record(tourmap(), 0, 6), AROUND);
    EXPECT_FALSE(file_exists(dir.file("TOURSET.NEW")));
    EXPECT_FALSE(file_exists(dir.file("TOURMAP.NEW")));
  }
}

// With every backup name taken the history cannot be kept: nothing changes.
TEST_F(Enrolex, NoFreeBackupNameLeavesTheOrphanedHistoryInPlace) {
  write_file(dir.file("TOURMAP.BAK"), "x");
  for (int k = 1; k <= 99; ++k) {
    char name[16];
    snprintf(name, sizeof name, "TOURMAP.B%02d", k);
    write_file(dir.file(name), "x");
  }
  std::string old = hist_tourmap_bytes({TOUR_A});
  write_file(dir.file("TOURMAP.BIN"), old);
  std::remove(dir.file("TOURSET.BIN").c_str());
  write_file(dir.file("HEX.TOR"), tor_text({1, 2, 3, 4, 5, 6}));
  run("\n tour\n");
  EXPECT_EQ(res.status, 2) << res.out;
  EXPECT_TRUE(said("redmat: no free name TOURMAP.BAK..TOURMAP.B99 to keep TOURMAP.BIN")) << res.out;
  EXPECT_EQ(read_file(dir.file("TOURMAP.BIN")), old);
  EXPECT_FALSE(file_exists(dir.file("TOURSET.BIN")));
}

// Record numbers are 16-bit: a check-in that needs record 32768 is refused
// before anything is written.
TEST_F(Enrolex, RecordCounterAtItsLimitRefusesTheCheckIn) {
  history(six_history({{9928, 1, 0}}, 32767), {TOUR_A});
  std::string set = read_file(dir.file("TOURSET.BIN")), map = read_file(dir.file("TOURMAP.BIN"));
  write_file(dir.file("HEX.TOR"), tor_text({1, 2, 3, 4, 5, 6}));
  run("\n");
  EXPECT_EQ(res.status, 2);
  EXPECT_TRUE(said("logtour: TOURMAP.BIN is full (32767 tour records); the tour was not recorded"))
      << res.out;
  EXPECT_FALSE(said("Rank"));
  EXPECT_EQ(read_file(dir.file("TOURSET.BIN")), set);
  EXPECT_EQ(read_file(dir.file("TOURMAP.BIN")), map);
}

TEST_F(Enrolex, TripSetListsItsStargateCity) {
  std::remove(dir.file("SIX.MAT").c_str());
  // Five cities on a pentagon (sides 1176); the path 1-2-3-4-5 closed
  // through the stargate, city 6.
  write_file(dir.file("PENTA.MAT"), mat_ring(5, 4));
  write_file(dir.file("PATH.TOR"), tor_text({6, 1, 2, 3, 4, 5}));
  run("\n trip\n");
  EXPECT_EQ(res.status, 0) << res.out;
  EXPECT_TRUE(said(" PENTA.MAT, Rank 1, New Best Dist 4704\n"));
  hist_registry got = registry();
  ASSERT_EQ(got.blocks.size(), 1u);
  EXPECT_EQ(got.blocks[0].ncity, 5);
  EXPECT_EQ(got.blocks[0].trip, 1);
  EXPECT_EQ(got.blocks[0].maps, (std::vector<hist_entry>{{4704, 1, 0}}));
  EXPECT_EQ(hist_record(tourmap(), 0, 6),
            (std::vector<int16_t>{0, 1, 2, 3, 4, 5}));  // 5: the stargate

  // Without the stargate the file is one city short.
  write_file(dir.file("PATH.TOR"), tor_text({1, 2, 3, 4, 5}));
  run("\n");
  EXPECT_EQ(res.status, 2);
  EXPECT_TRUE(said("ERROR - Former tour PATH.TOR contains 5 cities, not 6 expected"));
}

TEST_F(Enrolex, MissingAndRepeatedCitiesAreAllListedAndNothingIsRecorded) {
  history(six_history({}, 0), {});
  std::string set = read_file(dir.file("TOURSET.BIN"));
  write_file(dir.file("BAD.TOR"), tor_text({1, 2, 3, 3, 5, 3}));
  run("\n");
  EXPECT_EQ(res.status, 255);
  size_t m4 = res.out.find("Error in BAD.TOR - city 4 missing\n");
  size_t m6 = res.out.find("Error in BAD.TOR - city 6 missing\n");
  size_t t3 = res.out.find("Error in BAD.TOR - city 3 listed twice\n");
  ASSERT_NE(m4, std::string::npos);
  ASSERT_NE(m6, std::string::npos);
  ASSERT_NE(t3, std::string::npos);
  EXPECT_LT(m4, m6);
  EXPECT_LT(m6, t3);
  EXPECT_EQ(count_of(res.out, "city 3 listed twice"), 2);  // for its first and its second place
  EXPECT_EQ(read_file(dir.file("TOURSET.BIN")), set);
  EXPECT_TRUE(tourmap().empty());
}

TEST_F(Enrolex, LinkOutsideTheSparseNetworkEndsInHowgood) {
  write_file(dir.file("SIX.MAT"), mat_ring(6, 2));  // only the two sides are listed
  history(six_history({}, 0), {});
  write_file(dir.file("X.TOR"), tor_text({1, 3, 2, 4, 5, 6}));
  run("\n");
  EXPECT_EQ(res.status, 2);
  size_t pair = res.out.find("City 1 -> 3 is not a listed link of SIX.MAT (2 neighbours)\n");
  size_t fatal = res.out.find("Unexpected distance (-1) passed to howgood()");
  ASSERT_NE(pair, std::string::npos) << res.out;
  ASSERT_NE(fatal, std::string::npos) << res.out;
  EXPECT_LT(pair, fatal);
  EXPECT_TRUE(registry().blocks[0].maps.empty());
  EXPECT_TRUE(tourmap().empty());
}

// 90 recorded tours: ranks 1-45 from 5550 up by 10, ranks 46-90 all `tail`
// long; mapid = 89 - rank index, so the worst tour has record 0.  Every
// record is TOUR_A, which never equals the imported tour.
void full_history(hist_registry *reg, std::vector<std::vector<int16_t>> *recs, int32_t tail) {
  *reg = six_history({}, 90);
  for (int r = 0; r < 90; ++r)
    reg->blocks[0].maps.push_back({r < 45 ? 5550 + 10 * r : tail, 1, static_cast<int16_t>(89 - r)});
  recs->assign(90, TOUR_A);
}

TEST_F(Enrolex, FullHistoryRejectsATourAsLongAsTheWorst) {
  hist_registry reg;
  std::vector<std::vector<int16_t>> recs;
  full_history(&reg, &recs, 6000);
  history(reg, recs);
  std::string set = read_file(dir.file("TOURSET.BIN")), map = read_file(dir.file("TOURMAP.BIN"));
  write_file(dir.file("HEX.TOR"), tor_text({1, 2, 3, 4, 5, 6}));
  run("\n");
  EXPECT_EQ(res.status, 0) << res.out;
  EXPECT_TRUE(said("New tour found but 6000 totdist not among 90 best 6000\n"));
  EXPECT_FALSE(said("Rank"));
  EXPECT_EQ(read_file(dir.file("TOURSET.BIN")), set);
  EXPECT_EQ(read_file(dir.file("TOURMAP.BIN")), map);
}

TEST_F(Enrolex, FullHistoryLetsAShorterTourDisplaceTheWorst) {
  hist_registry reg;
  std::vector<std::vector<int16_t>> recs;
  full_history(&reg, &recs, 6001);
  history(reg, recs);
  write_file(dir.file("HEX.TOR"), tor_text({1, 2, 3, 4, 5, 6}));
  run("\n");
  EXPECT_EQ(res.status, 0) << res.out;
  EXPECT_TRUE(said(" SIX.MAT, Rank 46, Dist 6000\n"));
  hist_registry got = registry();
  EXPECT_EQ(got.ntourmap, 90);
  std::vector<hist_entry> want(reg.blocks[0].maps.begin(), reg.blocks[0].maps.begin() + 89);
  want.insert(want.begin() + 45, {6000, 1, 0});  // the worst's record, its entry gone
  EXPECT_EQ(got.blocks[0].maps, want);
  std::vector<uint8_t> map = tourmap();
  ASSERT_EQ(map.size(), 90u * 804);
  EXPECT_EQ(hist_record(map, 0, 6), AROUND);
  EXPECT_EQ(hist_record(map, 1, 6), TOUR_A);
}

TEST_F(Enrolex, TourFileFormsAndLineEnds) {
  history(six_history({}, 0), {});
  // The header ends at a rule inside a longer line; city fields behind "*",
  // "," and blanks; LF and CR LF mixed; a seventh line is never read.
  write_file(dir.file("F.TOR"),
             "Solution of SIX.MAT\n| step | city |\r\n|------+------|\n"
             "1 1\r\n2 2*\n3, 3\r\n  4 ,4 x\n5 5,9\r\n6\t+6\n7 99\n");
  run("\n");
  EXPECT_EQ(res.status, 2) << res.out;  // "6\t+6" is one field: no city number
  EXPECT_TRUE(said("City 0 in F.TOR out of range 1-6"));

  write_file(dir.file("F.TOR"),
             "Solution of SIX.MAT\n| step | city |\r\n|------+------|\n"
             "1 1\r\n2 2*\n3, 3\r\n  4 ,4 x\n5 5,9\r\n6 +6 9\n7 99\n");
  run("\n");
  EXPECT_EQ(res.status, 0) << res.out;
  EXPECT_TRUE(said(" SIX.MAT, Rank 1, New Best Dist 6000\n"));
}

TEST_F(Enrolex, BadTourFilesEndWithTheirMessage) {
  struct {
    const char *name;
    std::string tor;
    const char *message;
  } cases[] = {
      {"number too big", tor_text({1, 2, 7, 4, 5, 6}), "City 7 in T.TOR out of range 1-6"},
      {"zero", tor_text({1, 2, 0, 4, 5, 6}), "City 0 in T.TOR out of range 1-6"},
      {"not a number", "---\r\n1 1\r\n2 x\r\n", "City 0 in T.TOR out of range 1-6"},
      {"empty line", "---\r\n1 1\r\n\r\n", "City 0 in T.TOR out of range 1-6"},
      {"single field", "---\r\n1 1\r\n2\r\n", "City 0 in T.TOR out of range 1-6"},
      {"no rule", "1 1\r\n2 2\r\n", "ERROR - Former tour T.TOR contains 0 cities, not 6 expected"},
      {"short", tor_text({1, 2, 3}), "ERROR - Former tour T.TOR contains 3 cities, not 6 expected"},
      {"end-of-file mark",
       "---\r\n1 1\r\n2 2\x1a"
       "3 3\r\n4 4\r\n5 5\r\n6 6\r\n",
       "ERROR - Former tour T.TOR contains 2 cities, not 6 expected"},
      {"mark in the header", "\x1a---\r\n1 1\r\n2 2\r\n3 3\r\n4 4\r\n5 5\r\n6 6\r\n",
       "ERROR - Former tour T.TOR contains 0 cities, not 6 expected"},
  };
  history(six_history({}, 0), {});
  for (const auto &c : cases) {
    write_file(dir.file("T.TOR"), c.tor);
    run("\n");
    EXPECT_EQ(res.status, 2) << c.name;
    EXPECT_TRUE(said(c.message)) << c.name << "\n" << res.out;
  }
  EXPECT_TRUE(registry().blocks[0].maps.empty());
}

TEST_F(Enrolex, FileChoiceAsksAgainUntilTheNumberIsInRange) {
  write_file(dir.file("OTHER.MAT"), mat_ring(4, 3));
  write_file(dir.file("A.TOR"), tor_text({1, 2, 3, 4}));
  write_file(dir.file("HEX.TOR"), tor_text({1, 2, 3, 4, 5, 6}));
  history(six_history({}, 0), {});
  run("3\n\n2\n0\n2\n");  // matrix: 3 and an empty line are refused; tour file: 0 is refused
  EXPECT_EQ(res.status, 0) << res.out;
  EXPECT_EQ(count_of(res.out, "Select tour distance matrix .MAT file: (range 1-2): "), 3);
  EXPECT_EQ(count_of(res.out, "Select appropriate .TOR tour solution file:"), 2);
  EXPECT_TRUE(said(" SIX.MAT, Rank 1, New Best Dist 6000\n"));
}

TEST_F(Enrolex, MissingFilesAndHelp) {
  scratch_dir empty;
  res = run_prog(bin_path("enrolex"), empty.path(), {});
  EXPECT_EQ(res.status, 2);
  EXPECT_TRUE(said("No tour distance matrix files *.MAT files found"));

  run("");
  EXPECT_EQ(res.status, 2);
  EXPECT_TRUE(said("No *.TOR tour solution files found"));

  for (const char *swi : {"/h", "/?"}) {
    run("", {swi});
    EXPECT_EQ(res.status, 0);
    EXPECT_TRUE(said("ENROLEX -- load a tour from a .TOR file into the tour history")) << swi;
    EXPECT_FALSE(said("Rev 1.1"));
  }
}

// ---- the batch run (/b) and /hit ----

// The last line of a transcript.
std::string last_line(const std::string &out) {
  size_t end = out.find_last_not_of('\n');
  if (end == std::string::npos) return "";
  size_t start = out.rfind('\n', end);
  return out.substr(start == std::string::npos ? 0 : start + 1,
                    end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// Each outcome has its one result line, last, and status 0; nothing waits
// (the input is ended from the start).
TEST_F(Enrolex, BatchRunEndsWithOneResultLine) {
  struct outcome {
    const char *what;
    bool history;  // SIX.MAT recorded with AROUND
    bool full;     // ninety tours, the worst 6000
    std::string line;
  };
  const outcome cases[] = {
      {"new registry and set", false, false, "HEX.TOR: recorded as rank 1 of 1, 6000"},
      {"a recorded tour", true, false, "HEX.TOR: matched rank 1"},
      {"a full history", false, true, "HEX.TOR: not among the 90 best (worst 6000)"},
  };
  for (const outcome &c : cases) {
    SCOPED_TRACE(c.what);
    remove(dir.file("TOURSET.BIN").c_str());
    remove(dir.file("TOURMAP.BIN").c_str());
    if (c.history) history(six_history({{6000, 1, 0}}, 1), {AROUND});
    if (c.full) {
      hist_registry reg;
      std::vector<std::vector<int16_t>> recs;
      full_history(&reg, &recs, 6000);
      history(reg, recs);
    }
    write_file(dir.file("HEX.TOR"), tor_text({3, 4, 5, 6, 1, 2}));
    run("", {"/b", "/tour", "SIX.MAT", "HEX.TOR"});
    EXPECT_EQ(res.status, 0) << res.out;
    EXPECT_EQ(last_line(res.out), c.line) << res.out;
    EXPECT_FALSE(said("--More--")) << res.out;
  }
}

TEST_F(Enrolex, BatchRunFailuresAreNamedWithStatusTwo) {
  struct failure {
    const char *what;
    std::vector<std::string> args;
    std::string shown;
  };
  write_file(dir.file("HEX.TOR"), tor_text({3, 4, 5, 6, 1, 2}));
  write_file(dir.file("BAD.TOR"), tor_text({1, 2, 3, 3, 5, 6}));
  const failure cases[] = {
      {"new set without an answer",
       {"/b", "SIX.MAT", "HEX.TOR"},
       " SIX.MAT is a new set: give /tour or /trip "},
      {"no tour named",
       {"/b", "/tour", "SIX.MAT"},
       " A batch run needs NAME.TOR on the command line "},
      {"unknown switch", {"/b", "/tour", "/hits", "SIX.MAT", "HEX.TOR"}, " Unknown switch /hits "},
      {"second tour",
       {"/b", "/tour", "SIX.MAT", "HEX.TOR", "BAD.TOR"},
       " BAD.TOR: a second .TOR file; give one "},
      {"no extension", {"/b", "/tour", "SIX.MAT", "HEX"}, " HEX is not a .MAT or .TOR file "},
      {"repeated city", {"/b", "/tour", "SIX.MAT", "BAD.TOR"}, "city 3 listed twice"},
  };
  for (const failure &c : cases) {
    SCOPED_TRACE(c.what);
    run("", c.args);
    EXPECT_EQ(res.status, 2) << res.out;
    EXPECT_TRUE(said(c.shown)) << res.out;
    EXPECT_FALSE(said("recorded as")) << res.out;
  }
  // A set registered as a tour is no trip.
  history(six_history({{6000, 1, 0}}, 1), {AROUND});
  run("", {"/b", "/trip", "SIX.MAT", "HEX.TOR"});
  EXPECT_EQ(res.status, 2) << res.out;
  EXPECT_TRUE(said(" SIX.MAT is registered as a tour: /trip does not apply ")) << res.out;
  EXPECT_EQ(registry().blocks[0].maps, (std::vector<hist_entry>{{6000, 1, 0}}));
}

// With /hit a tour found again counts as a hit of the recorded one, in an
// ordinary run and in a batch run alike; without it nothing changes.
TEST_F(Enrolex, HitRaisesTheHitCountOfTheMatchedTour) {
  history(six_history({{6000, 1, 0}, {9928, 4, 1}}, 2), {AROUND, TOUR_A});
  write_file(dir.file("A.TOR"), tor_text({3, 5, 2, 4, 6, 1}));  // TOUR_A from city 3
  run("\n", {"SIX.MAT", "A.TOR"});
  EXPECT_TRUE(said("TOURSET.BIN and TOURMAP.BIN were not modified.\n")) << res.out;
  EXPECT_EQ(registry().blocks[0].maps, (std::vector<hist_entry>{{6000, 1, 0}, {9928, 4, 1}}));
  run("\n", {"/hit", "SIX.MAT", "A.TOR"});
  EXPECT_EQ(res.status, 0) << res.out;
  EXPECT_TRUE(said(" Tour A.TOR matched former tour rank #2 exactly ")) << res.out;
  EXPECT_TRUE(said("Its hit count is now 5.\n")) << res.out;
  EXPECT_FALSE(said("were not modified")) << res.out;
  run("", {"/b", "/hit", "SIX.MAT", "A.TOR"});
  EXPECT_EQ(res.status, 0) << res.out;
  EXPECT_EQ(last_line(res.out), "A.TOR: matched rank 2");
  std::string map = read_file(dir.file("TOURMAP.BIN"));
  EXPECT_EQ(registry().blocks[0].maps, (std::vector<hist_entry>{{6000, 1, 0}, {9928, 6, 1}}));
  EXPECT_EQ(read_file(dir.file("TOURMAP.BIN")), map);
  EXPECT_EQ(registry().ntourmap, 2);
}

// A .MAT in another folder: the registry goes there; the .TOR is named from
// where the run started, and the result line names it as typed.
TEST_F(Enrolex, BatchRunWithPathsWorksInTheSetsFolder) {
  std::filesystem::create_directories(dir.file("sets/r"));
  write_file(dir.file("sets/r/SIX.MAT"), mat_ring(6, 5));
  write_file(dir.file("HEX.TOR"), tor_text({3, 4, 5, 6, 1, 2}));
  run("", {"/b", "/tour", "sets/r/six.mat", "HEX.TOR"});
  EXPECT_EQ(res.status, 0) << res.out;
  EXPECT_EQ(last_line(res.out), "HEX.TOR: recorded as rank 1 of 1, 6000");
  EXPECT_TRUE(file_exists(dir.file("sets/r/TOURSET.BIN")));
  EXPECT_FALSE(file_exists(dir.file("TOURSET.BIN")));
}

// A solver's loop: 100 imports, 20 at a time, into a new folder.  60
// distinct tours (each adjacent pair swapped or not at six places of a ring
// of 20), so 40 imports find their tour recorded: with /hit every import
// is one hit of one recorded tour.
TEST(EnrolexLoop, HundredBatchImportsTwentyAtATimeAreAllAccountedFor) {
  scratch_dir d;
  write_file(d.file("RING.MAT"), mat_ring(20, 4));
  for (int i = 0; i < 100; ++i) {
    std::vector<int> order(20);
    for (int c = 0; c < 20; ++c) order[static_cast<size_t>(c)] = c + 1;
    for (int site = 0; site < 6; ++site)
      if ((i % 60) & (1 << site))
        std::swap(order[static_cast<size_t>(3 * site + 1)],
                  order[static_cast<size_t>(3 * site + 2)]);
    char name[16];
    snprintf(name, sizeof name, "T%03d.TOR", i);
    write_file(d.file(name), tor_text(order));
  }
  run_opts o;
  o.args = {"-c",
            "ls T*.TOR | xargs -P 20 -I{} sh -c '\"$0\" /b /tour /hit RING.MAT \"$1\" >\"$1.out\" "
            "2>&1; echo $? >\"$1.rc\"' \"$0\" {}",
            bin_path("enrolex")};
  o.timeout_s = 120;
  run_result r = run_prog("/bin/sh", d.path(), o);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.status, 0) << r.err;
  int recorded = 0, matched = 0;
  for (int i = 0; i < 100; ++i) {
    char name[16];
    snprintf(name, sizeof name, "T%03d.TOR", i);
    std::string out = read_file(d.file(std::string(name) + ".out"));
    EXPECT_EQ(read_file(d.file(std::string(name) + ".rc")), "0\n") << name << "\n" << out;
    std::string line = last_line(out);
    if (line.rfind(std::string(name) + ": recorded as rank ", 0) == 0)
      ++recorded;
    else if (line.rfind(std::string(name) + ": matched rank ", 0) == 0)
      ++matched;
    else
      ADD_FAILURE() << name << ": " << out;
  }
  EXPECT_EQ(recorded, 60);
  EXPECT_EQ(matched, 40);
  hist_registry reg = hist_parse_tourset(read_bytes(d.file("TOURSET.BIN")));
  ASSERT_EQ(reg.ntourset, 1);
  EXPECT_EQ(reg.ntourmap, 60);
  ASSERT_EQ(reg.blocks[0].maps.size(), 60u);
  int hits = 0;
  for (const hist_entry &e : reg.blocks[0].maps) hits += e.nhit;
  EXPECT_EQ(hits, 100);
}

}  // namespace
