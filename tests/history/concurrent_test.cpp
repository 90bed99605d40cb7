// concurrent_test.cpp: ENROLEX check-ins started together in one directory,
// as several users or scripts beside a solver would start them.  Every run
// imports a distinct tour; afterwards every tour must be recorded exactly
// once, the history must be consistent, and no former tour may be lost.
// Each case is repeated, since a race shows only now and then.  The pair may
// also be reached through links, as users share one history between a
// solver's folder and an analysis folder: from two folders whose TOURSET.BIN
// and TOURMAP.BIN are symbolic links (one absolute, one relative) or hard
// links to the pair in a third, or from that folder and a linked one.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "files.h"
#include "matfile.h"
#include "procs.h"

namespace {

// Where the runs stand: all in the pair's folder; alternately in two folders
// whose pair is symbolic links (or hard links) to it; alternately in the
// pair's folder and a folder of symbolic links.
enum reach { HERE, SYMLINKS, HARDLINKS, HERE_AND_SYMLINKS };

struct together_case {
  const char *name;
  int runs;       // check-ins started together
  int sets;       // 1: SET6.MAT; 2: SET6.MAT and SET7.MAT, runs alternating
  bool registry;  // the pair exists at the start, both sets registered, two tours each
  int repeats;
  reach from;
};

const together_case CASES[] = {
    {"twenty_one_set", 20, 1, true, 20, HERE},
    {"two_one_set", 2, 1, true, 50, HERE},
    {"twenty_two_sets", 20, 2, true, 20, HERE},
    {"two_two_sets", 2, 2, true, 50, HERE},
    {"twenty_no_registry", 20, 2, false, 20, HERE},
    {"two_no_registry", 2, 1, false, 50, HERE},
    {"twenty_symlinked", 20, 1, true, 10, SYMLINKS},
    {"twenty_symlinked_two_sets", 20, 2, true, 10, SYMLINKS},
    {"twenty_symlinked_no_registry", 20, 2, false, 10, SYMLINKS},
    {"twenty_hardlinked", 20, 1, true, 10, HARDLINKS},
    {"twenty_hardlinked_two_sets", 20, 2, true, 10, HARDLINKS},
    {"twenty_here_and_symlinked", 20, 1, true, 10, HERE_AND_SYMLINKS},
    {"twenty_here_and_symlinked_no_registry", 20, 1, false, 10, HERE_AND_SYMLINKS},
};

// The folder of run k: the pair's own, or one of the linked ones.
std::string run_folder(reach from, int k, const std::string &pair, const std::string &a,
                       const std::string &b) {
  if (from == HERE) return pair;
  if (from == HERE_AND_SYMLINKS) return k % 2 ? a : pair;
  return k % 2 ? a : b;
}

// Folder a reaches the pair by absolute links, b by relative ones.
void link_pair(reach from, const std::string &pair, const std::string &a, const std::string &b) {
  for (const char *f : {"TOURSET.BIN", "TOURMAP.BIN"}) {
    std::string target = pair + "/" + f;
    if (from == HARDLINKS) {
      ASSERT_EQ(link(target.c_str(), (a + "/" + f).c_str()), 0) << f;
      ASSERT_EQ(link(target.c_str(), (b + "/" + f).c_str()), 0) << f;
      continue;
    }
    ASSERT_EQ(symlink(target.c_str(), (a + "/" + f).c_str()), 0) << f;
    if (from == SYMLINKS) {
      ASSERT_EQ(symlink((std::string("../pair/") + f).c_str(), (b + "/" + f).c_str()), 0) << f;
    }
  }
}

// The links are still links to the pair: nothing was written beside them.
void expect_linked(reach from, const std::string &pair, const std::string &a,
                   const std::string &b) {
  for (const char *f : {"TOURSET.BIN", "TOURMAP.BIN"}) {
    struct stat here, st;
    ASSERT_EQ(stat((pair + "/" + f).c_str(), &here), 0) << f;
    for (const std::string &d : {a, b}) {
      if (from == HERE_AND_SYMLINKS && d == b) continue;
      std::string p = d + "/" + f;
      ASSERT_EQ(lstat(p.c_str(), &st), 0) << p;
      EXPECT_EQ(S_ISLNK(st.st_mode), from != HARDLINKS) << p;
      ASSERT_EQ(stat(p.c_str(), &st), 0) << p;
      EXPECT_EQ(st.st_ino, here.st_ino) << p << " is no longer the pair's file";
    }
  }
  for (const std::string &d : {a, b})
    for (const char *f : {"TOURSET.NEW", "TOURMAP.NEW", "TOURMAP.BAK"})
      EXPECT_FALSE(file_exists(d + "/" + f)) << d << "/" << f;
}

void PrintTo(const together_case &c, std::ostream *os) { *os << c.name; }

const char *set_name(int s) { return s == 0 ? "SET6.MAT" : "SET7.MAT"; }
int set_cities(int s) { return s == 0 ? 6 : 7; }

class Together : public ::testing::TestWithParam<together_case> {};

// The former tours: the first two cycles of each set, recorded before the runs.
void former(const std::string &dir, int sets, seen_history *want) {
  hist_registry reg;
  std::vector<std::vector<int16_t>> recs;
  for (int s = 0; s < sets; ++s) {
    hist_block b{static_cast<int16_t>(set_cities(s)), set_name(s), 0, 0, {}};
    auto cyc = distinct_cycles(set_cities(s), 2);
    std::sort(cyc.begin(), cyc.end(), [&](auto &x, auto &y) {
      return tour_length(set_cities(s), x) < tour_length(set_cities(s), y);
    });
    for (auto &c : cyc) {
      b.maps.push_back({tour_length(set_cities(s), c), 1, static_cast<int16_t>(recs.size())});
      (*want)[set_name(s)].push_back({tour_length(set_cities(s), c), 1, cycle_key(c)});
      recs.push_back(c);
    }
    reg.blocks.push_back(b);
  }
  reg.ntourmap = static_cast<int16_t>(recs.size());
  write_file(dir + "/TOURSET.BIN", hist_tourset_bytes(reg));
  write_file(dir + "/TOURMAP.BIN", hist_tourmap_bytes(recs));
}

TEST_P(Together, EveryTourIsRecordedExactlyOnce) {
  const together_case &c = GetParam();
  std::map<std::string, int> ncity_of = {{"SET6.MAT", 6}, {"SET7.MAT", 7}};
  int recorded = 0;
  for (int rep = 0; rep < c.repeats; ++rep) {
    SCOPED_TRACE("repetition " + std::to_string(rep + 1));
    scratch_dir root;
    std::string pair = root.file("pair"), a = root.file("a"), b = root.file("b");
    for (const std::string &d : {pair, a, b}) ASSERT_EQ(mkdir(d.c_str(), 0755), 0);
    seen_history want;
    for (int s = 0; s < c.sets; ++s)
      for (const std::string &d : {pair, a, b})
        write_file(d + "/" + set_name(s), mat_ring(set_cities(s), set_cities(s) - 1));
    if (c.registry) former(pair, c.sets, &want);
    if (c.from != HERE) link_pair(c.from, pair, a, b);
    // Run k imports tour k/sets of its set, a cycle no other run or former tour has.
    std::vector<proc_spec> jobs;
    std::vector<std::vector<int16_t>> cycles[2];
    for (int s = 0; s < c.sets; ++s) cycles[s] = distinct_cycles(set_cities(s), 2 + c.runs);
    for (int k = 0; k < c.runs; ++k) {
      int s = k % c.sets;
      const std::vector<int16_t> &t = cycles[s][static_cast<size_t>(2 + k / c.sets)];
      char tor[16];
      snprintf(tor, sizeof tor, "T%02d.TOR", k + 1);
      for (const std::string &d : {pair, a, b}) write_file(d + "/" + tor, tor_of(t));
      want[set_name(s)].push_back({tour_length(set_cities(s), t), 1, cycle_key(t)});
      // The matrix choice (two sets), the tour file; then, for a run that
      // makes the pair or the entry, a key at --More-- and the answer, or
      // the answer at a second asking: every way through is covered.
      std::string keys = c.sets == 2 ? std::to_string(s + 1) + "\n" : "";
      keys += std::to_string(k + 1) + "\n tour\ntour\n";
      jobs.push_back({bin_path("enrolex"), keys, {}, {}, run_folder(c.from, k, pair, a, b)});
    }
    std::vector<run_result> res = run_together(jobs, pair);
    int created = 0;
    for (int k = 0; k < c.runs; ++k) {
      ASSERT_FALSE(res[static_cast<size_t>(k)].timed_out) << "run " << k + 1;
      EXPECT_EQ(res[static_cast<size_t>(k)].status, 0) << res[static_cast<size_t>(k)].out;
      EXPECT_EQ(count_of(res[static_cast<size_t>(k)].out,
                         std::string(" ") + set_name(k % c.sets) + ", Rank "),
                1)
          << res[static_cast<size_t>(k)].out;
      created +=
          count_of(res[static_cast<size_t>(k)].out, "Created new TOURSET.BIN and TOURMAP.BIN");
    }
    EXPECT_EQ(created, c.registry ? 0 : 1);
    for (int s = 0; s < c.sets; ++s) {
      int entries = 0;
      for (const run_result &r : res)
        entries += count_of(
            r.out, std::string("Created an entry in TOURSET.BIN for new tour ") + set_name(s));
      EXPECT_EQ(entries, c.registry ? 0 : 1) << set_name(s);
    }
    seen_history got = read_history(pair, ncity_of);
    for (auto &[set, tours] : want) {
      // Equal lengths may stand in either order; compare as sets of tours.
      auto key = [](const seen_tour &t) { return std::make_pair(t.totdist, t.cycle); };
      std::set<std::pair<int32_t, std::vector<int16_t>>> w, g;
      for (auto &t : tours) w.insert(key(t));
      for (auto &t : got[set]) {
        g.insert(key(t));
        EXPECT_EQ(t.nhit, 1);
      }
      EXPECT_EQ(got[set].size(), tours.size()) << set;
      EXPECT_EQ(g, w) << set;
      recorded += static_cast<int>(got[set].size() - (c.registry ? 2 : 0));
    }
    EXPECT_FALSE(file_exists(pair + "/TOURMAP.BAK"));
    EXPECT_FALSE(file_exists(pair + "/TOURSET.NEW"));
    if (c.from != HERE) expect_linked(c.from, pair, a, b);
  }
  EXPECT_EQ(recorded, c.runs * c.repeats);
  printf("%s: %d recorded of %d check-ins over %d repetitions\n", c.name, recorded,
         c.runs * c.repeats, c.repeats);
}

// Runs importing one and the same tour at once: the first to take the lock
// records it, every other one finds it recorded and reports the match.
TEST(TogetherSameTour, IsRecordedOnceAndMatchedByTheOthers) {
  const int runs = 20, repeats = 10;
  int matched = 0;
  for (int rep = 0; rep < repeats; ++rep) {
    SCOPED_TRACE("repetition " + std::to_string(rep + 1));
    scratch_dir dir;
    write_file(dir.file("SET6.MAT"), mat_ring(6, 5));
    hist_registry reg;
    reg.blocks.push_back({6, "SET6.MAT", 0, 0, {}});
    write_file(dir.file("TOURSET.BIN"), hist_tourset_bytes(reg));
    write_file(dir.file("TOURMAP.BIN"), "");
    std::vector<int16_t> t = distinct_cycles(6, 1)[0];
    write_file(dir.file("ONE.TOR"), tor_of(t));
    std::vector<proc_spec> jobs(static_cast<size_t>(runs), {bin_path("enrolex"), "\n", {}, {}, {}});
    std::vector<run_result> res = run_together(jobs, dir.path());
    int ranked = 0;
    for (const run_result &r : res) {
      ASSERT_FALSE(r.timed_out);
      EXPECT_EQ(r.status, 0) << r.out;
      ranked += count_of(r.out, " SET6.MAT, Rank 1, ");
      matched += count_of(r.out, "Tour ONE.TOR matched former tour rank #1 exactly");
    }
    EXPECT_EQ(ranked, 1);
    seen_history got = read_history(dir.path(), {{"SET6.MAT", 6}});
    EXPECT_EQ(got["SET6.MAT"], (std::vector<seen_tour>{{tour_length(6, t), 1, cycle_key(t)}}));
  }
  EXPECT_EQ(matched, (runs - 1) * repeats);
}

INSTANTIATE_TEST_SUITE_P(Runs, Together, ::testing::ValuesIn(CASES),
                         [](const auto &p) { return std::string(p.param.name); });

}  // namespace
