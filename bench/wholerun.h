// wholerun.h: what the benchmarks that run a program whole share: a fixture
// folder under $TMPDIR (kept for a look afterwards), files written into it,
// a set's registry entry with its recorded tours, and a program of the
// build started in that folder, standard input and output from and to
// files, with its exit status.  Needs SUITE_BIN_DIR.
#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "history.h"

extern char **environ;

inline void wr_put(const std::string &path, const std::string &bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// $TMPDIR/leaf (/tmp/leaf without TMPDIR), made if need be.
inline std::string wr_dir(const std::string &leaf) {
  const char *t = getenv("TMPDIR");
  std::string dir = std::string(t && *t ? t : "/tmp") + "/" + leaf;
  std::filesystem::create_directories(dir);
  return dir;
}

// TOURSET.BIN with the one set matfil of ncity cities, tour i of length
// lengths[i] (one hit, record i), and TOURMAP.BIN holding the tours.
inline void wr_history(const std::string &dir, const std::string &matfil, int16_t ncity,
                       const std::vector<int32_t> &lengths,
                       const std::vector<std::vector<int16_t>> &tours) {
  hist_registry reg;
  hist_block b{ncity, matfil, 0, 0, {}};
  for (size_t i = 0; i < lengths.size(); ++i)
    b.maps.push_back({lengths[i], 1, static_cast<int16_t>(i)});
  reg.blocks.push_back(b);
  reg.ntourmap = static_cast<int16_t>(tours.size());
  wr_put(dir + "/TOURSET.BIN", hist_tourset_bytes(reg));
  wr_put(dir + "/TOURMAP.BIN", hist_tourmap_bytes(tours));
}

// SUITE_BIN_DIR/prog with args, run in dir; standard input from the file in
// ("" keeps the benchmark's), standard output to the file out (made or
// emptied).  Its exit status; -1 when it could not start or did not exit.
inline int wr_run(const std::string &dir, const std::string &prog, std::vector<std::string> args,
                  const std::string &in, const std::string &out) {
  std::string path = std::string(SUITE_BIN_DIR) + "/" + prog;
  args.insert(args.begin(), prog);
  std::vector<char *> argv;
  for (std::string &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (!in.empty()) posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::string old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  pid_t pid;
  int rc = posix_spawn(&pid, path.c_str(), &fa, nullptr, argv.data(), environ);
  std::filesystem::current_path(old);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
