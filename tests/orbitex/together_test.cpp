// ORBITEX runs started together in one directory, on one set and on two:
// every tour recorded once, each record the tour its entry claims, and the
// hits of the history the sum of the runs' check-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "procs.h"
#include "runfix.h"

namespace {

std::vector<mat_pairs> random_lists(int n, int depth, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(0, 1000);
  std::vector<mat_point> p;
  for (int i = 0; i < n; ++i) p.emplace_back(u(rng), u(rng));
  return mat_lists(p, depth);
}

// The audit of one set's block; returns the sum of its hits.
int audit(const std::string &dir, const std::string &matfil, const std::vector<mat_pairs> &lists,
          int ntourmap) {
  hist_block b = set_block(dir, matfil);
  EXPECT_FALSE(b.maps.empty()) << matfil;
  std::set<std::vector<int16_t>> cycles;
  std::set<int16_t> ids;
  int hits = 0;
  int n = static_cast<int>(lists.size());
  for (size_t r = 0; r < b.maps.size(); ++r) {
    const hist_entry &e = b.maps[r];
    if (r > 0) {
      EXPECT_LE(b.maps[r - 1].totdist, e.totdist) << matfil << " rank " << r + 1;
    }
    EXPECT_TRUE(e.mapid >= 0 && e.mapid < ntourmap);
    EXPECT_TRUE(ids.insert(e.mapid).second) << "record " << e.mapid << " used twice";
    auto rec = hist_record(read_bytes(dir + "/TOURMAP.BIN"), e.mapid, n);
    std::vector<int16_t> sorted = rec;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < n; ++i)
      EXPECT_EQ(sorted[static_cast<size_t>(i)], i) << "record " << e.mapid;
    EXPECT_EQ(record_length(lists, false, rec), e.totdist) << "record " << e.mapid;
    EXPECT_TRUE(cycles.insert(cycle_key(rec)).second) << matfil << ": a cycle recorded twice";
    hits += e.nhit;
  }
  EXPECT_LT(b.maps.size(), 90u) << "a full history gives up hits: pick a smaller set";
  EXPECT_GT(b.maps.size(), 5u) << "too few tours to show the runs apart";
  printf("%s: %zu tours, %d hits\n", matfil.c_str(), b.maps.size(), hits);
  return hits;
}

TEST(OrbitexTogether, FourRunsOnOneSetOrTwoLoseNothing) {
  for (int sets : {1, 2}) {
    SCOPED_TRACE(std::to_string(sets) + " sets");
    scratch_dir dir;
    // One network under two names: a set whose tours stay below the 90 a
    // history keeps, so that no hit is given up.
    std::vector<mat_pairs> lists[2] = {random_lists(36, 8, 22), random_lists(36, 8, 22)};
    const char *names[2] = {"A36.MAT", "B36.MAT"};
    for (int s = 0; s < sets; ++s) write_file(dir.file(names[s]), mat_text(lists[s], 8));
    // The pair and the entries first, so that every run starts on them.
    std::string setup;
    for (int s = 0; s < sets; ++s) {
      run_result r = orbitex_run(dir.path(), {"/b", "/n1", "/s9", "/tour", names[s]});
      ASSERT_EQ(r.status, 0) << r.out;
      setup += r.out;
    }
    std::vector<proc_spec> jobs;
    for (int k = 0; k < 4; ++k) {
      proc_spec job;
      job.prog = bin_path("orbitex");
      job.args = {"/b", "/t2", "/s" + std::to_string(k + 1), names[k % sets]};
      jobs.push_back(job);
    }
    std::vector<run_result> res = run_together(jobs, dir.path());
    hist_registry reg = hist_parse_tourset(read_bytes(dir.file("TOURSET.BIN")));
    EXPECT_EQ(static_cast<long>(reg.ntourmap) * 804,
              static_cast<long>(read_bytes(dir.file("TOURMAP.BIN")).size()));
    for (int s = 0; s < sets; ++s) {
      // Every check-in line is a new tour's first hit or a repeat's hit.
      std::string line = std::string(" ") + names[s] + ", Rank ";
      int lines = count_of(setup, line);
      for (const run_result &r : res) lines += count_of(r.out, line);
      EXPECT_EQ(audit(dir.path(), names[s], lists[s], reg.ntourmap), lines) << names[s];
    }
    for (size_t k = 0; k < res.size(); ++k) {
      EXPECT_FALSE(res[k].timed_out);
      EXPECT_EQ(res[k].status, 0) << res[k].out << res[k].err;
    }
  }
}

}  // namespace
