// ORBITEX run as a user's script runs it: the tours it records, the files
// and lines it writes, its exit statuses.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "runfix.h"

namespace {

std::vector<mat_pairs> random_lists(int n, int depth, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(0, 1000);
  std::vector<mat_point> p;
  for (int i = 0; i < n; ++i) p.emplace_back(u(rng), u(rng));
  return mat_lists(p, depth);
}

// Six cities on a circle, each listing all others; the pair 1-2 is listed
// at 1000 from city 1 and at 1004 from city 2.
std::vector<mat_pairs> asymmetric_ring() {
  std::vector<mat_pairs> l = mat_lists(mat_ring_points(6), 5);
  for (auto &[id, d] : l[1])
    if (id == 1) d += 4;
  std::stable_sort(l[1].begin(), l[1].end(), [](auto &a, auto &b) { return a.second < b.second; });
  return l;
}

struct round_case {
  const char *name;
  std::vector<mat_pairs> lists;
  bool trip;
};

TEST(OrbitexRun, EveryRecordedTourIsListedAtItsLengthAndEnrolexKnowsIt) {
  const round_case cases[] = {
      {"R12.MAT", random_lists(12, 8, 1), false},
      {"R40.MAT", random_lists(40, 8, 2), false},
      {"TRIP15.MAT", random_lists(15, 6, 3), true},
      {"ASYM6.MAT", asymmetric_ring(), false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    scratch_dir dir;
    write_file(dir.file(c.name), mat_text(c.lists, static_cast<int>(c.lists[0].size())));
    run_result r =
        orbitex_run(dir.path(), {"/b", "/n3", "/s1", c.trip ? "/trip" : "/tour", c.name});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    hist_block b = set_block(dir.path(), c.name);
    ASSERT_FALSE(b.maps.empty());
    int kcity = static_cast<int>(c.lists.size()) + (c.trip ? 1 : 0);
    std::set<int32_t> lengths;
    for (const hist_entry &e : b.maps) {
      auto ids = hist_record(read_bytes(dir.file("TOURMAP.BIN")), e.mapid, kcity);
      EXPECT_EQ(record_length(c.lists, c.trip, ids), e.totdist);
      lengths.insert(e.totdist);
      write_file(dir.file("T.TOR"), tor_text(ids));
      run_opts o;
      o.args = {c.name, "T.TOR"};
      run_result en = run_prog(bin_path("enrolex"), dir.path(), o);
      EXPECT_EQ(en.status, 0);
      EXPECT_NE(en.out.find("matched former tour rank #"), std::string::npos) << en.out;
    }
    // Every length the run reported is a recorded one.
    for (const std::string &l : lines_matching(r.out, std::regex(", Rank \\d+, "))) {
      int32_t d = std::stoi(l.substr(l.rfind(' ') + 1));
      EXPECT_TRUE(lengths.count(d)) << l;
    }
  }
}

TEST(OrbitexRun, AnAsymmetricPairRecordsOneCycleOnceAtItsShorterDirection) {
  scratch_dir dir;
  write_file(dir.file("ASYM6.MAT"), mat_text(asymmetric_ring(), 5));
  for (const char *seed : {"/s1", "/s2"}) {
    run_result r = orbitex_run(dir.path(), {"/b", "/n2", seed, "/tour", "ASYM6.MAT"});
    ASSERT_EQ(r.status, 0) << r.out;
  }
  hist_block b = set_block(dir.path(), "ASYM6.MAT");
  ASSERT_EQ(b.maps.size(), 1u);
  EXPECT_EQ(b.maps[0].totdist, 6000);  // 6004 the other way round
  EXPECT_EQ(b.maps[0].nhit, 4);        // two episodes of each run ended there
}

// Two clusters of 10, far apart, each city listing its own cluster; a join
// takes the place of its city's farthest partner, listed from that side
// only.
std::vector<mat_pairs> clusters(int joins) {
  std::vector<mat_point> p;
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < 10; ++i)
      p.emplace_back(c * 5000 + 100 * std::cos(i * 0.6283), 100 * std::sin(i * 0.6283 * 1.7));
  std::vector<mat_pairs> l = mat_lists(p, 9);
  l[2].back() = {16, 5000};
  if (joins == 2) l[7].back() = {12, 5003};
  return l;
}

TEST(OrbitexRun, ClustersJoinedByTwoLinksGetToursThroughBoth) {
  scratch_dir dir;
  write_file(dir.file("TWO.MAT"), mat_text(clusters(2), 9, 0));
  run_result r = orbitex_run(dir.path(), {"/b", "/n2", "/s3", "/tour", "TWO.MAT"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  hist_block b = set_block(dir.path(), "TWO.MAT");
  ASSERT_FALSE(b.maps.empty());
  for (const hist_entry &e : b.maps) {
    auto ids = hist_record(read_bytes(dir.file("TOURMAP.BIN")), e.mapid, 20);
    std::set<std::pair<int, int>> links;
    for (size_t j = 0; j < ids.size(); ++j) {
      int a = ids[j], z = ids[(j + 1) % ids.size()];
      links.insert({std::min(a, z), std::max(a, z)});
    }
    EXPECT_TRUE(links.count({2, 15}));
    EXPECT_TRUE(links.count({7, 11}));
    EXPECT_EQ(record_length(clusters(2), false, ids), e.totdist);
  }
}

TEST(OrbitexRun, NoTourOverTheListedLinksEndsWithStatus4AndRecordsNothing) {
  scratch_dir dir;
  write_file(dir.file("ONE.MAT"), mat_text(clusters(1), 9, 0));
  run_result r = orbitex_run(dir.path(), {"/b", "/n2", "/tour", "ONE.MAT"});
  EXPECT_EQ(r.status, 4) << r.out << r.err;
  EXPECT_NE(r.out.find("ONE.MAT: no tour over the matrix's links found in "), std::string::npos)
      << r.out;
  EXPECT_TRUE(set_block(dir.path(), "ONE.MAT").maps.empty());
  EXPECT_EQ(read_file(dir.file("DLOG")), "");
  EXPECT_EQ(read_file(dir.file("ONE.TLG")), "");
}

TEST(OrbitexRun, TheSameSeedAndTourBudgetGiveTheSameFiles) {
  auto lists = random_lists(60, 10, 9);
  scratch_dir a, b, c;
  std::string out[3];
  scratch_dir *dirs[3] = {&a, &b, &c};
  for (int k = 0; k < 3; ++k) {
    write_file(dirs[k]->file("R60.MAT"), mat_text(lists, 10));
    run_result r =
        orbitex_run(dirs[k]->path(), {"/b", "/n6", k < 2 ? "/s5" : "/s6", "/tour", "R60.MAT"});
    ASSERT_EQ(r.status, 0) << r.out;
    for (const std::string &l : lines_matching(r.out, std::regex(", Rank \\d+, |not among")))
      out[k] += l + "\n";
  }
  for (const char *f : {"TOURSET.BIN", "TOURMAP.BIN", "DLOG"})
    EXPECT_EQ(read_file(a.file(f)), read_file(b.file(f))) << f;
  EXPECT_EQ(out[0], out[1]);
  EXPECT_FALSE(out[0].empty());
  // The tour log differs at most in its seconds per tour.
  std::regex sec(", \\d+ sec/tour, ");
  EXPECT_EQ(std::regex_replace(read_file(a.file("R60.TLG")), sec, ", s sec/tour, "),
            std::regex_replace(read_file(b.file("R60.TLG")), sec, ", s sec/tour, "));
  EXPECT_NE(read_file(a.file("TOURMAP.BIN")), read_file(c.file("TOURMAP.BIN")));
}

TEST(OrbitexRun, ConsoleAndLogLinesHaveTheirLayouts) {
  scratch_dir dir;
  write_file(dir.file("R30.MAT"), mat_text(random_lists(30, 8, 4), 8));
  run_result r = orbitex_run(dir.path(), {"/b", "/n4", "/s2", "/d250", "/tour", "R30.MAT"});
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\nSeed 2\n"), std::string::npos);
  EXPECT_NE(r.out.find("No picture of the tour: no R30.VXY or R30.MXY\n"), std::string::npos);
  std::regex upd("^(build| ropt), drag 250, ntry +\\d+, +\\d+ swaps, +-?\\d+ gain, +\\d+ totdist$");
  EXPECT_FALSE(lines_matching(r.out, upd).empty()) << r.out;
  auto ck = lines_matching(r.out, std::regex(", Rank "));
  ASSERT_FALSE(ck.empty());
  for (const std::string &l : ck)
    EXPECT_TRUE(std::regex_match(l, std::regex("^ R30\\.MAT, Rank \\d+, (New Best )?Dist \\d+$")))
        << l;
  std::string tlg = read_file(dir.file("R30.TLG")), dlog = read_file(dir.file("DLOG"));
  auto tl = lines_matching(tlg, std::regex("."));
  auto dl = lines_matching(dlog, std::regex("."));
  EXPECT_EQ(tl.size(), ck.size());
  EXPECT_EQ(dl.size(), ck.size());
  for (const std::string &l : tl)
    EXPECT_TRUE(std::regex_match(
        l, std::regex("^drag 250, \\d+ sec/tour, \\d+ start, \\d+ end \\(rank \\d+\\)\r$")))
        << l;
  for (const std::string &l : dl)
    EXPECT_TRUE(std::regex_match(l, std::regex("^[ \\d]{4} [ \\d]{6}\r$"))) << l;
  // The last DLOG line is the fourth episode's end.
  EXPECT_EQ(dl.back().substr(0, 4), "   4");
}

TEST(OrbitexRun, FStartsFromTheBestRecordedTour) {
  scratch_dir dir;
  write_file(dir.file("R50.MAT"), mat_text(random_lists(50, 8, 6), 8));
  ASSERT_EQ(orbitex_run(dir.path(), {"/b", "/n2", "/s1", "/tour", "R50.MAT"}).status, 0);
  int32_t best = set_block(dir.path(), "R50.MAT").maps[0].totdist;
  size_t before = read_file(dir.file("R50.TLG")).size();
  run_result r = orbitex_run(dir.path(), {"/b", "/n1", "/s2", "/f", "R50.MAT"});
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("build,"), std::string::npos) << "no construction";
  auto tl = lines_matching(read_file(dir.file("R50.TLG")).substr(before), std::regex("."));
  ASSERT_FALSE(tl.empty());
  for (const std::string &l : tl)
    EXPECT_NE(l.find(", " + std::to_string(best) + " start, "), std::string::npos) << l;
  EXPECT_TRUE(
      std::regex_search(r.out, std::regex(R"(\nR50\.MAT: \d+ kicks, 1 tours in [0-9.]+ s\n)")))
      << r.out;
}

TEST(OrbitexRun, SwitchErrorsAreFatal) {
  struct {
    std::vector<std::string> args;
    const char *says;
  } cases[] = {
      {{"/b", "/tour", "/trip", "S.MAT"}, "Give /tour or /trip, not both"},
      {{"/b", "/t5x", "/tour", "S.MAT"}, "Bad switch /t: give a whole number"},
      {{"/b", "/t0", "/tour", "S.MAT"}, "Bad switch /t: give a whole number of seconds from 1"},
      {{"/b", "S.MAT"}, "S.MAT is a new set: give /tour or /trip"},
      {{"/b", "/tour", "NONE.MAT"}, "NONE.MAT not found"},
  };
  for (const auto &c : cases) {
    scratch_dir dir;
    write_file(dir.file("S.MAT"), mat_ring(8, 4));
    run_result r = orbitex_run(dir.path(), c.args);
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << r.out << r.err;
  }
}

// A batch run never waits at a question: it names what it cannot answer.
TEST(OrbitexRun, ABatchRunNamesWhatItCannotChoose) {
  scratch_dir dir;
  write_file(dir.file("S.MAT"), mat_ring(8, 4));
  write_file(dir.file("T.MAT"), mat_ring(9, 4));
  run_result two = orbitex_run(dir.path(), {"/b", "/tour"});
  EXPECT_EQ(two.status, 2);
  EXPECT_NE((two.out + two.err).find("2 .MAT files here: name the set on the command line"),
            std::string::npos)
      << two.out << two.err;
  ASSERT_EQ(orbitex_run(dir.path(), {"/b", "/n1", "/s1", "/tour", "S.MAT"}).status, 0);
  run_result kind = orbitex_run(dir.path(), {"/b", "/n1", "/trip", "S.MAT"});
  EXPECT_EQ(kind.status, 2);
  EXPECT_NE((kind.out + kind.err).find("S.MAT is registered as a tour: /trip does not apply"),
            std::string::npos)
      << kind.out << kind.err;
}

TEST(OrbitexRun, TheDialogueEndsAtAKeyAfterACheckIn) {
  scratch_dir dir;
  write_file(dir.file("R20.MAT"), mat_text(random_lists(20, 6, 8), 6));
  // The new registry's pause and the history's; then input that has ended
  // is a key.
  run_result r = orbitex_run(dir.path(), {"/tour", "R20.MAT"}, "  ");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Best 0 of 0 former solutions to R20.MAT"), std::string::npos) << r.out;
  EXPECT_EQ(set_block(dir.path(), "R20.MAT").maps.size(), 1u);
  EXPECT_EQ(count_of(r.out, ", Rank 1, New Best Dist "), 1) << r.out;
}

TEST(OrbitexRun, ASecondBudgetOn400CitiesEndsWithStatus0) {
  scratch_dir dir;
  write_file(dir.file("R400.MAT"), mat_text(random_lists(400, 16, 5), 16));
  run_result r = orbitex_run(dir.path(), {"/b", "/t1", "/tour", "R400.MAT"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_FALSE(set_block(dir.path(), "R400.MAT").maps.empty());
}

}  // namespace
