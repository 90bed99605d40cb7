// kill_test.cpp: a check-in killed at every file-changing call in turn (the
// kill raised through the system-call seam by enrolex_kill, killmain.cpp).
// After each kill the history must be as before, as after, or, where a full
// history gives up its worst tour, without that tour; every entry must tell
// the truth about its record; TALYX must show those figures or stop with a
// clear message; and ENROLEX run again must bring the history to the state
// after the check-in.
#include <gtest/gtest.h>

#include <algorithm>

#include "files.h"
#include "matfile.h"
#include "procs.h"

namespace {

struct kill_case {
  const char *name;
  const char *set;  // the set the tour is checked into
  int cities;
  int former;        // tours it holds before
  bool registry;     // the pair exists at the start
  bool other_set;    // the registry holds another set, OTHER.MAT, with two tours
  const char *keys;  // ENROLEX's keys
  int points;        // the file-changing calls of a whole run
};

// An empty directory: the pair is made, the set entered, the tour recorded.
// A new set in a registry that holds another one.  A tour ranking among six.
// A tour displacing the worst of 90.
const kill_case CASES[] = {
    {"first_tour_empty_dir", "SET6.MAT", 6, 0, false, false, "\n tour\ntour\n", 12},
    {"new_set", "SET6.MAT", 6, 0, true, true, "\ntour\n", 7},
    {"tour_among_six", "SET6.MAT", 6, 6, true, false, "\n", 3},
    {"displace_worst_of_90", "SET7.MAT", 7, 90, true, false, "\n", 3},
};

void PrintTo(const kill_case &c, std::ostream *os) { *os << c.name; }

class Kill : public ::testing::TestWithParam<kill_case> {
 protected:
  scratch_dir dir;
  seen_history before, after, without;  // without: before less the displaced tour
  std::vector<int16_t> tour;
  std::map<std::string, int> ncity_of = {{"SET6.MAT", 6}, {"SET7.MAT", 7}, {"OTHER.MAT", 7}};

  static seen_tour seen(int n, const std::vector<int16_t> &c) {
    return {tour_length(n, c), 1, cycle_key(c)};
  }

  // The history before the run, and the one the run should leave.
  void fixture(const kill_case &c) {
    write_file(dir.file(c.set), mat_ring(c.cities, c.cities - 1));
    std::vector<std::vector<int16_t>> cyc = distinct_cycles(c.cities, 400);
    std::stable_sort(cyc.begin(), cyc.end(), [&](auto &x, auto &y) {
      return tour_length(c.cities, x) < tour_length(c.cities, y);
    });
    // Among six the new tour is the middle one of seven; against 90 it is
    // the shortest of all, so the worst recorded one must go.
    size_t at = c.former == 6 ? 3 : 0;
    tour = cyc[at];
    cyc.erase(cyc.begin() + static_cast<long>(at));
    cyc.resize(static_cast<size_t>(c.former));
    hist_registry reg;
    std::vector<std::vector<int16_t>> recs;
    if (c.other_set) {
      hist_block b{7, "OTHER.MAT", 0, 0, {}};
      for (auto &o : distinct_cycles(7, 2)) {
        b.maps.push_back({tour_length(7, o), 1, static_cast<int16_t>(recs.size())});
        before["OTHER.MAT"].push_back(seen(7, o));
        recs.push_back(o);
      }
      std::sort(b.maps.begin(), b.maps.end(),
                [](auto &x, auto &y) { return x.totdist < y.totdist; });
      std::stable_sort(before["OTHER.MAT"].begin(), before["OTHER.MAT"].end(),
                       [](auto &x, auto &y) { return x.totdist < y.totdist; });
      reg.blocks.push_back(b);
    }
    if (c.former > 0) {
      hist_block b{static_cast<int16_t>(c.cities), c.set, 0, 0, {}};
      // Records in another order than the ranks, as a history grows them.
      for (size_t r = 0; r < cyc.size(); ++r) {
        b.maps.push_back({tour_length(c.cities, cyc[r]), 1,
                          static_cast<int16_t>(recs.size() + cyc.size() - 1 - r)});
        before[c.set].push_back(seen(c.cities, cyc[r]));
      }
      for (size_t r = cyc.size(); r-- > 0;) recs.push_back(cyc[r]);
      reg.blocks.push_back(b);
    }
    reg.ntourmap = static_cast<int16_t>(recs.size());
    if (c.registry) {
      write_file(dir.file("TOURSET.BIN"), hist_tourset_bytes(reg));
      write_file(dir.file("TOURMAP.BIN"), hist_tourmap_bytes(recs));
    }
    write_file(dir.file("NEW.TOR"), tor_of(tour));
    without = after = before;
    std::vector<seen_tour> &t = after[c.set];
    if (t.size() == 90) {
      t.pop_back();
      without[c.set].pop_back();
    }
    t.push_back(seen(c.cities, tour));
    std::stable_sort(t.begin(), t.end(), [](auto &x, auto &y) { return x.totdist < y.totdist; });
  }

  void reset(const kill_case &c) {
    for (const char *f : {"TOURSET.BIN", "TOURMAP.BIN", "TOURSET.NEW", "TOURMAP.NEW", "TALYX1.LOG"})
      std::remove(dir.file(f).c_str());
    before.clear();
    fixture(c);
  }

  run_result run(const std::string &prog, const std::string &keys,
                 const std::map<std::string, std::string> &env = {},
                 const std::vector<std::string> &args = {}) {
    run_opts o;
    o.input = keys;
    o.args = args;
    o.env = env;
    run_result r = run_prog(prog, dir.path(), o);
    EXPECT_FALSE(r.timed_out);
    return r;
  }

  // TALYX shows the history's figures for the set, or stops with a clear
  // message when the set has no tours there yet; it changes nothing.
  void talyx_agrees(const kill_case &c, const seen_history &now) {
    std::string set = read_file(dir.file("TOURSET.BIN")), map = read_file(dir.file("TOURMAP.BIN"));
    run_result r = run(bin_path("talyx"), "A\n", {{"TEMP", dir.path()}}, {"/1"});
    EXPECT_EQ(read_file(dir.file("TOURSET.BIN")), set);
    EXPECT_EQ(read_file(dir.file("TOURMAP.BIN")), map);
    auto it = now.find(c.set);
    size_t n = it == now.end() ? 0 : it->second.size();
    if (r.status == 2) {
      EXPECT_EQ(n, 0u) << r.out;
      EXPECT_TRUE(r.out.find("TOURSET.BIN not found") != std::string::npos ||
                  r.out.find("TOURMAP.BIN not found") != std::string::npos ||
                  r.out.find("not found in TOURSET.BIN but new entry forbidden") !=
                      std::string::npos ||
                  r.out.find("does not agree with TOURSET.BIN (0)") != std::string::npos)
          << r.out;
      return;
    }
    ASSERT_EQ(r.status, 0) << r.out;
    std::string log = read_file(dir.file("TALYX1.LOG"));
    EXPECT_NE(log.find("\r\n" + std::to_string(n) + " former tour maps and hits:\r\n"),
              std::string::npos)
        << log;
    for (size_t k = 0; k < n; ++k) {
      char cell[40];
      snprintf(cell, sizeof cell, "%2d %2d %7ld", static_cast<int>(k + 1), it->second[k].nhit,
               static_cast<long>(it->second[k].totdist));
      EXPECT_NE(log.find(cell), std::string::npos) << cell << "\n" << log;
    }
  }
};

TEST_P(Kill, EveryKillPointLeavesATruthfulHistory) {
  const kill_case &c = GetParam();
  int points = 0, as_before = 0, as_after = 0, as_without = 0;
  for (int at = 1; at <= 40; ++at) {
    SCOPED_TRACE("killed at call " + std::to_string(at));
    reset(c);
    run_result k = run(ENROLEX_KILL, c.keys, {{"TSP_KILL_AT", std::to_string(at)}});
    if (k.status == 0) {
      // The run got past its last file-changing call: all points are tried.
      EXPECT_NE(k.err.find("kill points: " + std::to_string(at - 1) + "\n"), std::string::npos)
          << k.err;
      EXPECT_EQ(read_history(dir.path(), ncity_of), after);
      // Killed right after its last write, before it reports: the tour is
      // recorded, and no rank was printed for it.
      reset(c);
      run_result last = run(ENROLEX_KILL, c.keys, {{"TSP_KILL_AFTER", std::to_string(at - 1)}});
      EXPECT_EQ(last.status, 128 + 9);
      EXPECT_EQ(last.out.find("Rank"), std::string::npos) << last.out;
      EXPECT_EQ(read_history(dir.path(), ncity_of), after);
      break;
    }
    ASSERT_EQ(k.status, 128 + 9) << k.out << k.err;
    EXPECT_EQ(k.out.find("Rank"), std::string::npos) << k.out;
    ++points;
    seen_history now = read_history(dir.path(), ncity_of);
    as_before += now == before;
    as_after += now == after;
    as_without += c.former == 90 && now == without;
    EXPECT_TRUE(now == before || now == after || (c.former == 90 && now == without))
        << "a history that is neither before nor after the check-in";
    talyx_agrees(c, now);
    run_result again = run(bin_path("enrolex"), c.keys);
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(read_history(dir.path(), ncity_of), after) << again.out;
  }
  EXPECT_EQ(points, c.points);
  EXPECT_EQ(as_before + as_after + as_without, points);
  if (c.former == 90) {
    EXPECT_GT(as_without, 0);  // the displaced tour leaves the index first
  }
  printf(
      "%s: %d kill points: %d left the history as before, %d as after, %d without the displaced "
      "tour\n",
      c.name, points, as_before, as_after, as_without);
}

INSTANTIATE_TEST_SUITE_P(Points, Kill, ::testing::ValuesIn(CASES),
                         [](const auto &p) { return std::string(p.param.name); });

}  // namespace
