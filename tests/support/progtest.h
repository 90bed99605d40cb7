// progtest.h: a fixture for tests that run one of the suite's programs as a
// user would, each test in a scratch folder of its own: the last run's
// result, and a refusal checked whole (status 1, the one message on
// standard error, no file left or taken away).
#pragma once
#include <gtest/gtest.h>

#include <dirent.h>

#include <set>
#include <string>
#include <vector>

#include "files.h"
#include "run.h"

// Every name in the folder dir (a temporary file left behind shows too).
inline std::set<std::string> names_in(const std::string &dir) {
  std::set<std::string> out;
  DIR *d = opendir(dir.c_str());
  while (dirent *e = d ? readdir(d) : nullptr) out.insert(e->d_name);
  if (d) closedir(d);
  out.erase(".");
  out.erase("..");
  return out;
}

class ProgTest : public ::testing::Test {
 protected:
  explicit ProgTest(std::string prog) : prog_(std::move(prog)) {}
  scratch_dir dir;
  run_result res;
  void run(const std::vector<std::string> &args) {
    run_opts o;
    o.args = args;
    res = run_prog(bin_path(prog_), dir.path(), o);
    ASSERT_FALSE(res.timed_out);
  }
  // The run refused with "PROG: msg" and changed no name in the folder.
  void refused(const std::vector<std::string> &args, const std::string &msg) {
    std::set<std::string> before = names_in(dir.path());
    run(args);
    EXPECT_EQ(res.status, 1) << res.err;
    EXPECT_EQ(res.err, prog_ + ": " + msg + "\n");
    EXPECT_EQ(names_in(dir.path()), before) << "a refused run left or took away a file";
  }

 private:
  std::string prog_;
};
