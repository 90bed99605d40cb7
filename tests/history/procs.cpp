// procs.cpp: runs started together, and the checked reading of a history.
#include "procs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <numbers>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "files.h"

namespace {

[[noreturn]] void child(const proc_spec &s, const std::string &dir, const std::string &in,
                        const std::string &out, const std::string &err, int gate) {
  char c;
  while (read(gate, &c, 1) > 0) {
  }  // the gate opens when the parent closes it
  int fi = open(in.c_str(), O_RDONLY), fo = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
      fe = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fi < 0 || fo < 0 || fe < 0 || chdir((s.dir.empty() ? dir : s.dir).c_str()) != 0) _exit(126);
  dup2(fi, 0);
  dup2(fo, 1);
  dup2(fe, 2);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  for (const auto &[k, v] : s.env) setenv(k.c_str(), v.c_str(), 1);
  std::vector<char *> argv{const_cast<char *>(s.prog.c_str())};
  for (const auto &a : s.args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  execv(s.prog.c_str(), argv.data());
  _exit(127);
}

}  // namespace

std::vector<run_result> run_together(const std::vector<proc_spec> &jobs, const std::string &dir,
                                     int timeout_s) {
  scratch_dir io;  // the runs' streams, outside the directory they work in
  int gate[2];
  if (pipe(gate) != 0) return {};
  std::vector<pid_t> pids;
  for (size_t k = 0; k < jobs.size(); ++k) {
    std::string base = io.file(std::to_string(k));
    write_file(base + ".in", jobs[k].input);
    pid_t pid = fork();
    if (pid == 0) {
      // A child that kept its copy of the write end would never see end of file on the gate.
      close(gate[1]);
      child(jobs[k], dir, base + ".in", base + ".out", base + ".err", gate[0]);
    }
    pids.push_back(pid);
  }
  close(gate[0]);
  close(gate[1]);
  std::vector<run_result> res(jobs.size());
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
  size_t left = jobs.size();
  while (left > 0) {
    for (size_t k = 0; k < pids.size(); ++k) {
      int st;
      if (pids[k] <= 0 || waitpid(pids[k], &st, WNOHANG) != pids[k]) continue;
      // A death by signal is reported as a shell does it: SIGKILL, signal 9, gives 137.
      res[k].status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
      // Zero marks the child as reaped, so its pid is neither waited for nor killed later.
      pids[k] = 0;
      --left;
    }
    if (left == 0) break;
    if (std::chrono::steady_clock::now() > until) {
      for (size_t k = 0; k < pids.size(); ++k)
        if (pids[k] > 0) {
          kill(pids[k], SIGKILL);
          // This wait blocks until the killed child is gone, so its output files are no longer
          // being written when they are read below.
          waitpid(pids[k], nullptr, 0);
          res[k].timed_out = true;
        }
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  for (size_t k = 0; k < jobs.size(); ++k) {
    res[k].out = read_file(io.file(std::to_string(k) + ".out"));
    res[k].err = read_file(io.file(std::to_string(k) + ".err"));
  }
  return res;
}

// Chord between two of n points on a circle of radius 1000, rounded to a whole number: with n = 6,
// neighbours are 1000 apart, ids 0 and 2 are 1732 apart and opposite points 2000.
double ring_dist(int n, int a, int b) {
  double aa = 2 * std::numbers::pi * a / n, ab = 2 * std::numbers::pi * b / n;
  return std::lround(std::hypot(1000 * std::cos(aa) - 1000 * std::cos(ab),
                                1000 * std::sin(aa) - 1000 * std::sin(ab)));
}

// The modulo adds the leg from the last city back to the first, so the ring of six in order
// measures 6000.
int32_t tour_length(int n, const std::vector<int16_t> &ids) {
  int32_t sum = 0;
  for (size_t j = 0; j < ids.size(); ++j)
    sum += static_cast<int32_t>(ring_dist(n, ids[j], ids[(j + 1) % ids.size()]));
  return sum;
}

// Rotates the tour to start at city 0 and picks the direction whose second city is smaller, so
// equal cycles get equal keys. For 2 0 1 3, forward reads 0 1 3 2 and backward 0 2 3 1; the first
// is returned. The ids must contain 0.
std::vector<int16_t> cycle_key(const std::vector<int16_t> &ids) {
  size_t n = ids.size(),
         at = static_cast<size_t>(std::find(ids.begin(), ids.end(), 0) - ids.begin());
  std::vector<int16_t> fwd, back;
  for (size_t j = 0; j < n; ++j) {
    fwd.push_back(ids[(at + j) % n]);
    back.push_back(ids[(at + n - j) % n]);
  }
  return n > 2 && back[1] < fwd[1] ? back : fwd;
}

// Yields up to count cycles in lexicographic order, fewer if n has no more: n = 4 has just 0123,
// 0132 and 0213. A smaller count gives the leading part of a larger one, so callers can ask twice
// and rely on the same first cycles. n must be at least 2.
std::vector<std::vector<int16_t>> distinct_cycles(int n, int count) {
  std::vector<int16_t> rest;
  for (int i = 1; i < n; ++i) rest.push_back(static_cast<int16_t>(i));
  std::vector<std::vector<int16_t>> out;
  do {
    // In a do-while, continue still evaluates the condition, which moves on to the next
    // permutation.
    if (rest.front() > rest.back()) continue;  // the other direction of a cycle already taken
    std::vector<int16_t> c{0};
    c.insert(c.end(), rest.begin(), rest.end());
    out.push_back(c);
  } while (static_cast<int>(out.size()) < count && std::next_permutation(rest.begin(), rest.end()));
  return out;
}

// Steps and cities are written counting from 1, so ids 0 2 1 become the rows "1 1", "2 3" and "3
// 2".
std::string tor_of(const std::vector<int16_t> &ids) {
  std::string s = "Tour\r\nstep city\r\n---- ----\r\n";
  for (size_t i = 0; i < ids.size(); ++i)
    s += std::to_string(i + 1) + " " + std::to_string(ids[i] + 1) + "\r\n";
  return s;
}

seen_history read_history(const std::string &dir, const std::map<std::string, int> &ncity_of) {
  seen_history seen;
  std::vector<uint8_t> set = read_bytes(dir + "/TOURSET.BIN"),
                       map = read_bytes(dir + "/TOURMAP.BIN");
  if (set.empty()) return seen;
  hist_registry reg;
  try {
    reg = hist_parse_tourset(set);
  } catch (const std::out_of_range &) {
    ADD_FAILURE() << "TOURSET.BIN shorter than its header and blocks claim";
    return seen;
  }
  // Shared by all blocks, so a record claimed by two different sets is caught as well.
  std::set<int> ids;
  for (const hist_block &b : reg.blocks) {
    auto nc = ncity_of.find(b.matfil);
    // A set entered without tours gets no key in the result, so it compares equal to a set not
    // entered at all.
    if (b.maps.empty()) continue;
    if (nc == ncity_of.end()) {
      ADD_FAILURE() << "tours recorded for an unknown set " << b.matfil;
      continue;
    }
    for (size_t r = 0; r < b.maps.size(); ++r) {
      const hist_entry &e = b.maps[r];
      if (r > 0) {
        EXPECT_LE(b.maps[r - 1].totdist, e.totdist)
            << b.matfil << " ranks out of order at " << r + 1;
      }
      EXPECT_TRUE(e.mapid >= 0 && e.mapid < reg.ntourmap) << b.matfil << " record " << e.mapid;
      EXPECT_TRUE(ids.insert(e.mapid).second) << "record " << e.mapid << " used twice";
      // Must precede hist_record: record 2 needs three whole records in the file, and a negative
      // id is rejected before the cast to an unsigned size.
      if (e.mapid < 0 || HIST_RECORD * static_cast<size_t>(e.mapid + 1) > map.size()) {
        ADD_FAILURE() << b.matfil << " record " << e.mapid << " lies outside TOURMAP.BIN";
        continue;
      }
      std::vector<int16_t> rec = hist_record(map, e.mapid, nc->second), sorted = rec;
      std::sort(sorted.begin(), sorted.end());
      // Once sorted, a valid tour reads 0, 1, 2 and so on; a repeated or foreign city breaks the
      // run.
      for (int i = 0; i < nc->second; ++i)
        if (sorted[static_cast<size_t>(i)] != i) {
          ADD_FAILURE() << b.matfil << " record " << e.mapid << " is not a tour of the set";
          break;
        }
      EXPECT_EQ(tour_length(nc->second, rec), e.totdist)
          << b.matfil << " entry " << r + 1 << " lies about record " << e.mapid;
      seen[b.matfil].push_back({e.totdist, e.nhit, cycle_key(rec)});
    }
  }
  return seen;
}
