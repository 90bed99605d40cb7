// tspbridge_run_test.cpp: tspbridge run as a user would, in scratch
// folders: the files it writes, its refusals (status 1, nothing written), its
// command line (status 2), and a tour carried from TSPLIB through ENROLEX
// into the history and back out.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>

#include "files.h"
#include "history.h"
#include "progtest.h"

namespace {

// Six cities on a 2 x 3 grid, 300 across and 400 down.
const char GRID6[] =
    "NAME : grid6\nCOMMENT : a small grid\nTYPE : TSP\nDIMENSION : 6\n"
    "EDGE_WEIGHT_TYPE : EUC_2D\nNODE_COORD_SECTION\n"
    "1 0 0\n2 300 0\n3 600 0\n4 0 400\n5 300 400\n6 600 400\nEOF\n";

std::string tour_file(const std::string &name, const std::vector<int> &nodes) {
  std::string s = "NAME : " + name + "\nTYPE : TOUR\nDIMENSION : " + std::to_string(nodes.size()) +
                  "\nTOUR_SECTION\n";
  for (int c : nodes) s += std::to_string(c) + "\n";
  return s + "-1\nEOF\n";
}

class Bridge : public ProgTest {
 protected:
  Bridge() : ProgTest("tspbridge") {}
};

TEST_F(Bridge, MatWritesTheNeighbourListsAsTheLoaderReadsThem) {
  write_file(dir.file("grid6.tsp"), GRID6);
  run({"mat", "grid6.tsp", "-k", "3"});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.out,
            "GRID6.MAT: 6 cities, 3 neighbours per city, distances 300 to 500; "
            "XYFORGE can map it (peak triangle ratio 0.714)\n");  // 500 / (300 + 400)
  // City 1: 2 at 300, 4 at 400, then 5 at 500; city 2: 1 and 3 at 300 (tie
  // by number), then 5 at 400.
  EXPECT_EQ(read_file(dir.file("GRID6.MAT")),
            "6 cities, 3 neighbors\r\n"
            "City 1\r\n2 300  4 400  5 500\r\n"
            "City 2\r\n1 300  3 300  5 400\r\n"
            "City 3\r\n2 300  6 400  5 500\r\n"
            "City 4\r\n5 300  1 400  2 500\r\n"
            "City 5\r\n4 300  6 300  2 400\r\n"
            "City 6\r\n5 300  3 400  2 500\r\n");
  run({"mat", "grid6.tsp", "-o", "other.mat"});  // K cut to 5 for six cities
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(read_file(dir.file("other.mat")).substr(0, 23), "6 cities, 5 neighbors\r\n");
  write_file(dir.file("one.tsp"),
             "TYPE : TSP\nDIMENSION : 1\nEDGE_WEIGHT_TYPE : GEO\nNODE_COORD_SECTION\n1 50.1 8.4\n");
  run({"mat", "one.tsp"});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(read_file(dir.file("ONE.MAT")), "1 cities, 0 neighbors\r\nCity 1\r\n");
  EXPECT_EQ(res.out,
            "ONE.MAT: 1 cities, 0 neighbours per city, no distances; XYFORGE cannot map it "
            "(fewer than 3 cities)\n");
}

// Cities 1 and 2 lie 40000 apart: too far for 16 bits until scaled; and
// 40000 against 10000 + 20000 is no plane triangle.
TEST_F(Bridge, MatRefusesDistancesBeyondSixteenBitsUntilScaled) {
  // UPPER_ROW lists the pairs 1-2, 1-3 and 2-3, so the distances are 40000, 10000 and 20000.
  write_file(
      dir.file("far.tsp"),
      "TYPE : TSP\nDIMENSION : 3\nEDGE_WEIGHT_TYPE : EXPLICIT\nEDGE_WEIGHT_FORMAT : UPPER_ROW\n"
      "EDGE_WEIGHT_SECTION\n40000 10000 20000\nEOF\n");
  // The suggested factor is rounded down: 32767 / 40000 is 0.819175, and 0.8191 gives 32764, which
  // fits, while 0.8192 would give 32768, one too many.
  refused(
      {"mat", "far.tsp"},
      "far.tsp: kept distance 40000 between cities 1 and 2 does not fit 16 bits (at most 32767); "
      "shrink the distances with --scale F (F = 0.8191 would do)");
  // A quarter of each distance is 10000, 2500 and 5000. Scaling leaves the ratio as it was, 10000
  // / (2500 + 5000) = 1.333, so the .MAT is written with status 0 and the summary tells that the
  // mapping will be refused.
  run({"mat", "far.tsp", "--scale", "0.25"});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(read_file(dir.file("FAR.MAT")),
            "3 cities, 2 neighbors\r\nCity 1\r\n3 2500  2 10000\r\nCity 2\r\n3 5000  1 10000\r\n"
            "City 3\r\n1 2500  2 5000\r\n");
  EXPECT_NE(res.out.find("distances 2500 to 10000 (scaled by 0.25)"), std::string::npos) << res.out;
  EXPECT_NE(res.out.find("XYFORGE will refuse to map it (peak triangle ratio 1.333 above 1.1)"),
            std::string::npos)
      << res.out;
}

TEST_F(Bridge, RefusedInputsWriteNothing) {
  std::string big = "TYPE : TSP\nDIMENSION : 401\nEDGE_WEIGHT_TYPE : EUC_2D\nNODE_COORD_SECTION\n";
  write_file(dir.file("big.tsp"), big);
  refused({"mat", "big.tsp"}, "big.tsp line 2: DIMENSION 401: a .MAT holds at most 400 cities");
  write_file(dir.file("bad.tour"), tour_file("bad", {1, 2, 2, 4}));
  refused({"tor", "bad.tour"},
          "bad.tour line 7: city 2 listed twice in TOUR_SECTION (first on line 6)");
  refused({"tor", "none.tour"}, "none.tour: cannot open: No such file or directory");
  // The header promises two cities and one follows. The count in the header decides how many
  // records are needed, so the end of the file is no valid end of the list.
  write_file(dir.file("A.VXY"),
             "A.VXY - Virtual XY coordinates for 2 cities.  See also A.MAT\r\n---\r\n  1 0 0\r\n");
  refused({"tsp", "A.VXY"}, "A.VXY: the file ends after 1 of 2 cities");
  // A sound instance, so that the refusal can come from the output folder alone. The unchanged
  // listing also shows that nodir is not created on the way.
  write_file(dir.file("grid6.tsp"), GRID6);
  refused({"mat", "grid6.tsp", "-o", "nodir/G.MAT"},
          "nodir/G.MAT: cannot create a file in nodir/: No such file or directory");
}

// Status 2 keeps a wrong command line apart from a refused input, which gives 1. The -k cases lie
// just outside 1 to 32 or carry a trailing letter; the last two give an option to a command that
// does not take it. Their input files do not exist, yet the status is 2 and not 1, so the
// arguments are judged before a file is opened.
TEST_F(Bridge, WrongCommandLinesShowTheUsage) {
  write_file(dir.file("grid6.tsp"), GRID6);
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"convert", "grid6.tsp"},
      {"mat"},
      {"mat", "grid6.tsp", "-k", "0"},
      {"mat", "grid6.tsp", "-k", "33"},
      {"mat", "grid6.tsp", "-k", "4x"},
      {"mat", "grid6.tsp", "--scale", "0"},
      {"mat", "grid6.tsp", "--scale", "-1"},
      {"mat", "grid6.tsp", "-o"},
      {"mat", "grid6.tsp", "grid6.tsp"},
      {"tor", "x.tour", "-k", "3"},
      {"tours", "X.MAT", "-o", "Y"},
  };
  for (const auto &args : cases) {
    run(args);
    EXPECT_EQ(res.status, 2) << (args.empty() ? "(none)" : args[0]);
    EXPECT_NE(res.err.find("usage: tspbridge mat INSTANCE.tsp"), std::string::npos) << res.err;
    EXPECT_EQ(res.out, "");
  }
  // One listing after the loop covers all the cases, since they share the folder.
  EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"grid6.tsp"});
}

TEST_F(Bridge, HelpAndVersion) {
  run({"--version"});
  EXPECT_EQ(res.status, 0);
  EXPECT_EQ(res.out.rfind("tspbridge ", 0), 0u) << res.out;
  EXPECT_GT(res.out.size(), std::string("tspbridge \n").size());
  for (const char *sw : {"--help", "-h", "/h", "/H", "/?"}) {
    run({sw});
    EXPECT_EQ(res.status, 0) << sw;
    EXPECT_NE(res.out.find("tspbridge -- TSPLIB files in and out of the suite"), std::string::npos)
        << sw << ": " << res.out << res.err;
  }
}

// An output never replaces a file whose name differs only in letter case,
// as BERLIN52.tsp would replace berlin52.tsp where case is ignored.
TEST_F(Bridge, NoOutputWritesOverANameThatDiffersOnlyInLetterCase) {
  write_file(dir.file("grid6.tsp"), GRID6);
  write_file(dir.file("GRID6.VXY"),
             "GRID6.VXY - Virtual XY coordinates for 3 cities.  See also GRID6.MAT\r\n---\r\n"
             "  1       1       1\r\n  2     301       1\r\n  3       1     401\r\n");
  run({"tsp", "GRID6.VXY"});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.out, "GRID6-map.tsp: 3 cities, EUC_2D\n");
  EXPECT_EQ(read_file(dir.file("grid6.tsp")), GRID6);
  EXPECT_NE(read_file(dir.file("GRID6-map.tsp")).find("NODE_COORD_SECTION\n1 1 1\n"),
            std::string::npos);
  refused({"tsp", "GRID6.VXY", "-o", "Grid6.TSP"},
          "Grid6.TSP: grid6.tsp differs from it only in letter case and is not written over; "
          "give -o");
  write_file(dir.file("grid6.mat"), "kept");
  refused({"mat", "grid6.tsp"},
          "GRID6.MAT: grid6.mat differs from it only in letter case and is not written over; "
          "give -o");
  EXPECT_EQ(read_file(dir.file("grid6.mat")), "kept");
}

// "--" ends the options; a default name is cut between characters; the
// --scale advice survives a long path.
TEST_F(Bridge, NamesAndPathsOfEveryLength) {
  write_file(dir.file("-k.tour"), tour_file("k", {1, 2, 3}));
  run({"tor", "--", "-k.tour"});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.out, "-K.TOR: a tour of 3 cities\n");
  // 日本語日本: 15 bytes; the stem keeps the whole characters of its first 8 bytes.
  const std::string jp = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe6\x97\xa5\xe6\x9c\xac";
  write_file(dir.file(jp + ".tsp"), GRID6);
  run({"mat", jp + ".tsp"});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_TRUE(file_exists(dir.file("\xe6\x97\xa5\xe6\x9c\xac.MAT"))) << res.out;
  std::string deep = std::string(150, 'd');
  ASSERT_EQ(mkdir(dir.file(deep).c_str(), 0777), 0);
  write_file(dir.file(deep + "/far.tsp"),
             "TYPE : TSP\nDIMENSION : 3\nEDGE_WEIGHT_TYPE : EXPLICIT\nEDGE_WEIGHT_FORMAT : "
             "UPPER_ROW\nEDGE_WEIGHT_SECTION\n40000 10000 20000\nEOF\n");
  refused({"mat", deep + "/far.tsp", "-o", "FAR.MAT"},
          deep +
              "/far.tsp: kept distance 40000 between cities 1 and 2 does not fit 16 bits (at most "
              "32767); shrink the distances with --scale F (F = 0.8191 would do)");
}

// The summary says XYFORGE cannot map what its placement cannot start on.
TEST_F(Bridge, SummaryNeverPromisesAMapTheMapperRefuses) {
  struct {
    std::string tsp;
    std::vector<std::string> opts;
    const char *why;
  } cases[] = {
      {"TYPE : TSP\nDIMENSION : 2\nEDGE_WEIGHT_TYPE : EUC_2D\nNODE_COORD_SECTION\n1 0 0\n2 3 "
       "4\nEOF\n",
       {},
       "fewer than 3 cities"},
      {GRID6, {"-k", "1"}, "one neighbour per city"},
      {GRID6, {"--scale", "0.0001"}, "every distance 0"},
  };
  for (const auto &c : cases) {
    write_file(dir.file("s.tsp"), c.tsp);
    std::vector<std::string> args = {"mat", "s.tsp"};
    args.insert(args.end(), c.opts.begin(), c.opts.end());
    run(args);
    ASSERT_EQ(res.status, 0) << res.err;
    EXPECT_NE(res.out.find(std::string("; XYFORGE cannot map it (") + c.why + ")\n"),
              std::string::npos)
        << res.out;
    EXPECT_EQ(res.out.find("can map"), std::string::npos) << res.out;
  }
}

// A TSPLIB tour of a trip set: the stargate, n + 1, between the last city
// and the first, as ENROLEX reads a trip; ENROLEX then takes it.
TEST_F(Bridge, TorTripPutsTheStargateBetweenTheEnds) {
  write_file(dir.file("grid6.tsp"), GRID6);
  write_file(dir.file("path.tour"), tour_file("path", {1, 2, 3, 6, 5, 4}));
  run({"mat", "grid6.tsp"});
  ASSERT_EQ(res.status, 0) << res.err;
  run({"tor", "path.tour", "--trip", "-o", "GRID6.TOR"});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.out, "GRID6.TOR: a trip path of 6 cities, the stargate 7 between its ends\n");
  EXPECT_EQ(read_file(dir.file("GRID6.TOR")),
            "path.tour - TSPLIB tour of 6 cities (path)\r\n---\r\n1 1\r\n2 2\r\n3 3\r\n4 6\r\n5 "
            "5\r\n6 4\r\n7 7\r\n");
  run_opts o;
  o.input = "\n trip\n";  // the one .TOR, a key at --More--, a trip set
  run_result imp = run_prog(bin_path("enrolex"), dir.path(), o);
  EXPECT_EQ(imp.status, 0) << imp.out;
  EXPECT_NE(imp.out.find("GRID6.MAT, Rank 1, New Best Dist 1600"), std::string::npos) << imp.out;
}

// A round trip: the cities at (1, 1), (301, 1) and (1, 401) form a right triangle, so the
// distances read back must be 300, 400 and 500.
TEST_F(Bridge, TspWritesTheCoordinatesAsAnEuc2dInstanceThatMatReadsBack) {
  write_file(dir.file("TRI.VXY"),
             "TRI.VXY - Virtual XY coordinates for 3 cities.  See also TRI.MAT\r\n---\r\n"
             "  1       1       1\r\n  2     301       1\r\n  3       1     401\r\n");
  run({"tsp", "TRI.VXY"});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(
      read_file(dir.file("TRI.tsp")),
      "NAME : TRI\nCOMMENT : TRI.VXY, virtual coordinates of TRI.MAT\nTYPE : TSP\nDIMENSION : 3\n"
      "EDGE_WEIGHT_TYPE : EUC_2D\nNODE_COORD_SECTION\n1 1 1\n2 301 1\n3 1 401\nEOF\n");
  // An explicit -o keeps the result apart from TRI.MAT, the name that the input would give.
  run({"mat", "TRI.tsp", "-o", "BACK.MAT"});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(read_file(dir.file("BACK.MAT")),
            "3 cities, 2 neighbors\r\nCity 1\r\n2 300  3 400\r\nCity 2\r\n1 300  3 500\r\n"
            "City 3\r\n1 400  2 500\r\n");
}

// The instance and a tour that starts at city 3 become GRID6.MAT and
// GRID6.TOR; ENROLEX records the tour (from city 1, in the tour's
// direction); tours writes it back out.
TEST_F(Bridge, ATourGoesThroughEnrolexIntoTheHistoryAndBackOut) {
  write_file(dir.file("grid6.tsp"), GRID6);
  // The tour's length is 400 + 300 + 300 + 400 + 300 + 300 = 2000, the figure ENROLEX must report
  // below.
  std::string tour = tour_file("grid6.opt.tour", {3, 6, 5, 4, 1, 2});
  tour.insert(tour.find("TOUR_SECTION"), "BEST SOLUTION = 2000\n");
  write_file(dir.file("grid6.opt.tour"), tour);
  run({"mat", "grid6.tsp"});
  ASSERT_EQ(res.status, 0) << res.err;
  run({"tor", "grid6.opt.tour"});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.out, "GRID6.TOR: a tour of 6 cities\n");
  EXPECT_EQ(
      res.err,
      "tspbridge: warning: grid6.opt.tour line 4: skipped unknown line \"BEST SOLUTION = 2000\"\n");
  // Each line holds the position and then the city, and the start at city 3 is kept; turning the
  // tour to city 1 happens later, in ENROLEX.
  EXPECT_EQ(read_file(dir.file("GRID6.TOR")),
            "grid6.opt.tour - TSPLIB tour of 6 cities\r\n---\r\n1 3\r\n2 6\r\n3 5\r\n4 4\r\n5 "
            "1\r\n6 2\r\n");
  run_opts o;
  o.input = "\n tour\n";  // Enter picks the one .TOR; a key at --More--; a tour set
  run_result imp = run_prog(bin_path("enrolex"), dir.path(), o);
  ASSERT_EQ(imp.status, 0) << imp.out;
  ASSERT_NE(imp.out.find("GRID6.MAT, Rank 1, New Best Dist 2000"), std::string::npos) << imp.out;
  // Copies of both history files from before the export; the comparisons at the end show that
  // tours leaves them unchanged byte for byte.
  std::vector<uint8_t> set = read_bytes(dir.file("TOURSET.BIN")),
                       map = read_bytes(dir.file("TOURMAP.BIN"));
  // The folder given with -d must exist already: the first run fails and the same command succeeds
  // after mkdir.
  run({"tours", "GRID6.MAT", "-d", "out"});
  EXPECT_EQ(res.status, 1) << "no folder out yet";
  ASSERT_EQ(mkdir(dir.file("out").c_str(), 0777), 0);
  run({"tours", "GRID6.MAT", "-d", "out"});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.out, "GRID6.MAT: 1 tour: out/GRID6-1.tour\n");
  // 3 6 5 4 1 2 read round from city 1 is 1 2 3 6 5 4, the same direction.
  EXPECT_EQ(read_file(dir.file("out/GRID6-1.tour")),
            "NAME : GRID6-1\nCOMMENT : Length 2000, rank 1 of 1, 1 hit, tour set GRID6.MAT\n"
            "TYPE : TOUR\nDIMENSION : 6\nTOUR_SECTION\n1\n2\n3\n6\n5\n4\n-1\nEOF\n");
  EXPECT_EQ(read_bytes(dir.file("TOURSET.BIN")), set);
  EXPECT_EQ(read_bytes(dir.file("TOURMAP.BIN")), map);
}

// A trip set of 4 cities: its records hold the stargate, id 4.
hist_registry trip_history() {
  // The entries of a block hold length, hits and the record number in TOURMAP.BIN. TRIP4.MAT's
  // rank 1 points to record 2 and its rank 2 to record 1, so a reader that took records in file
  // order would mix them up. OTHER.MAT stands first so that the wanted block is not simply the
  // first one.
  hist_registry reg;
  reg.ntourmap = 3;
  reg.blocks.push_back({5, "OTHER.MAT", 0, 0, {{50, 1, 0}}});
  reg.blocks.push_back({4, "TRIP4.MAT", 0, 1, {{900, 2, 2}, {950, 1, 1}}});
  return reg;
}

// Ids count from 0 and files from 1. In record 2, {0, 2, 4, 3, 1}, the path begins after the
// stargate 4 and runs round to it: 3, 1, 0, 2, written as 4 2 1 3. Record 1 gives 1, 2, 3, 0 in
// the same way, written as 2 3 4 1.
TEST_F(Bridge, ToursWritesEveryRankAndATripSetsPathWithoutTheStargate) {
  write_file(dir.file("TOURSET.BIN"), hist_tourset_bytes(trip_history()));
  write_file(dir.file("TOURMAP.BIN"),
             hist_tourmap_bytes({{0, 1, 2, 3, 4}, {0, 4, 1, 2, 3}, {0, 2, 4, 3, 1}}));
  run({"tours", "TRIP4.MAT"});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.out, "TRIP4.MAT: 2 trip paths: TRIP4-1.tour to TRIP4-2.tour\n");
  EXPECT_EQ(
      read_file(dir.file("TRIP4-1.tour")),
      "NAME : TRIP4-1\nCOMMENT : Length 900, rank 1 of 2, 2 hits, the path of trip set TRIP4.MAT\n"
      "TYPE : TOUR\nDIMENSION : 4\nTOUR_SECTION\n4\n2\n1\n3\n-1\nEOF\n");
  EXPECT_EQ(
      read_file(dir.file("TRIP4-2.tour")),
      "NAME : TRIP4-2\nCOMMENT : Length 950, rank 2 of 2, 1 hit, the path of trip set TRIP4.MAT\n"
      "TYPE : TOUR\nDIMENSION : 4\nTOUR_SECTION\n2\n3\n4\n1\n-1\nEOF\n");
}

// The damage moves step by step through the reading order, each stage adding or replacing a file
// from the one before. The order of the calls therefore matters.
TEST_F(Bridge, ToursRefusesMissingAndDamagedHistories) {
  refused({"tours", "TRIP4.MAT"}, "TOURSET.BIN not found");
  EXPECT_FALSE(file_exists(dir.file("TOURMAP.BIN")));
  write_file(dir.file("TOURSET.BIN"), hist_tourset_bytes(trip_history()));
  // TOURMAP.BIN is still missing, yet the message is about the name: the set is looked up before
  // the map is needed.
  refused({"tours", "NEW.MAT"}, "NEW.MAT not found in TOURSET.BIN");
  refused({"tours", "TRIP4.MAT"}, "TOURMAP.BIN not found");
  // Two records are numbered 0 and 1, while rank 1 asks for record 2.
  write_file(dir.file("TOURMAP.BIN"), hist_tourmap_bytes({{0, 1, 2, 3, 4}, {0, 4, 1, 2, 3}}));
  refused({"tours", "TRIP4.MAT"}, "TOURMAP.BIN: record 2 (rank 1) lies beyond the end");
  // A trip set of 4 cities has five valid ids, 0 to 4, as the stargate takes the last; 5 is the
  // first one outside.
  write_file(dir.file("TOURMAP.BIN"), hist_tourmap_bytes({{0}, {0, 4, 1, 2, 3}, {0, 2, 5, 3, 1}}));
  refused({"tours", "TRIP4.MAT"}, "TOURMAP.BIN: record 2 (rank 1) holds city id 5 outside 0 to 4");
  // Here the ids are all in range, but 2 comes twice and 3 is absent.
  write_file(dir.file("TOURMAP.BIN"), hist_tourmap_bytes({{0}, {0, 4, 1, 2, 3}, {0, 2, 4, 2, 1}}));
  refused({"tours", "TRIP4.MAT"}, "TOURMAP.BIN: record 2 (rank 1) repeats city id 2");
  hist_registry reg = trip_history();
  // The count now says three blocks while two are present.
  reg.ntourset = 3;
  // A counted block never written is empty and unnamed; one cut in its header is damage.
  std::string set = hist_tourset_bytes(reg);
  write_file(dir.file("TOURSET.BIN"), set);
  refused({"tours", "NEW.MAT"}, "NEW.MAT not found in TOURSET.BIN");
  // Cuts or extends the bytes to 1510, filling with zeros if needed, so that the third block is
  // begun but incomplete. Blocks are numbered from 0 in the message, hence block 2.
  set.resize(10 + 744 * 2 + 12, '\0');
  write_file(dir.file("TOURSET.BIN"), set);
  refused({"tours", "NEW.MAT"}, "TOURSET.BIN damaged: block 2 cut short");
}

}  // namespace
