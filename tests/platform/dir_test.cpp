// Directory search with attribute masks, and the file system services.
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <utility>
#include <vector>

#include "dos.h"
#include "fakes.h"
#include "files.h"

namespace {
using found = std::vector<std::pair<std::string, int>>;

// findfirst fills ff and findnext goes on from it until a nonzero result. Directory order is not
// fixed, so the result is sorted by byte value: dot names, then capitals, then lower case, as the
// expected lists are written.
found search(const std::string &templ, int mask) {
  found got;
  ffblk ff;
  for (int r = findfirst(templ.c_str(), &ff, mask); r == 0; r = findnext(&ff))
    got.emplace_back(ff.ff_name, ff.ff_attrib);
  std::sort(got.begin(), got.end());
  return got;
}

class DirSearch : public ::testing::Test {
 protected:
  scratch_dir d;
  // Builds the folder that the relative templates search: names in both cases, a dot file that
  // counts as hidden, a file without write permission and a directory whose name also fits *.MAT.
  void SetUp() override {
    for (const char *n : {"A.MAT", "b.mat", "c.txt", ".hid.mat", "README", "RO.MAT"})
      write_file(d.file(n), "12345");
    chmod(d.file("RO.MAT").c_str(), 0444);
    mkdir(d.file("SUB.MAT").c_str(), 0755);
    write_file(d.file("SUB.MAT/in.mat"), "x");
    d.enter();
  }
};

// Hidden files and directories appear only when the mask has their bit, while a read-only file is
// found with mask 0 and still reports FA_RDONLY. Letter case is ignored in the pattern, and
// "read*.*" matches README although it has no dot.
TEST_F(DirSearch, TemplatesAndMasks) {
  const int R = FA_RDONLY, H = FA_HIDDEN, D = FA_DIREC;
  struct {
    const char *templ;
    int mask;
    found want;
  } cases[] = {
      {"*.MAT", 0, {{"A.MAT", 0}, {"RO.MAT", R}, {"b.mat", 0}}},
      {"*.mat", FA_DIREC, {{"A.MAT", 0}, {"RO.MAT", R}, {"SUB.MAT", D}, {"b.mat", 0}}},
      {"*.MAT", FA_HIDDEN, {{".hid.mat", H}, {"A.MAT", 0}, {"RO.MAT", R}, {"b.mat", 0}}},
      {"*.MAT", 0xFF, {{".hid.mat", H}, {"A.MAT", 0}, {"RO.MAT", R}, {"SUB.MAT", D}, {"b.mat", 0}}},
      {"?.mat", 0, {{"A.MAT", 0}, {"b.mat", 0}}},
      {"read*.*", 0, {{"README", 0}}},
      {"*",
       FA_DIREC,
       {{".", D},
        {"..", D},
        {"A.MAT", 0},
        {"README", 0},
        {"RO.MAT", R},
        {"SUB.MAT", D},
        {"b.mat", 0},
        {"c.txt", 0}}},
      {"sub.mat/*.MAT", 0, {}},  // the directory part is a name on disk, as it stands
      {"SUB.MAT/*.MAT", 0, {{"in.mat", 0}}},
      {"*.xyz", 0xFF, {}},
      {"nowhere/*.MAT", 0xFF, {}},
  };
  for (auto &c : cases) EXPECT_EQ(search(c.templ, c.mask), c.want) << c.templ << " mask " << c.mask;
}

TEST_F(DirSearch, ReportsSizeAndEndsCleanly) {
  ffblk ff;
  ASSERT_EQ(findfirst("a.mat", &ff, 0), 0);
  EXPECT_STREQ(ff.ff_name, "A.MAT");
  EXPECT_EQ(ff.ff_fsize, 5);
  EXPECT_EQ(findnext(&ff), -1);
  // A finished search stays finished: asking again gives -1 once more.
  EXPECT_EQ(findnext(&ff), -1);
}

std::vector<std::string> asked;
// Fails for any path containing "missing"; otherwise 10 free blocks of 4096 bytes make the 40960
// the test expects.
int fake_statvfs(const char *path, struct statvfs *v) {
  asked.push_back(path);
  if (strstr(path, "missing")) return -1;
  memset(v, 0, sizeof *v);
  v->f_bavail = 10;
  v->f_frsize = 4096;
  return 0;
}

// When the file itself cannot be asked, its folder is, or "." if the name has no folder part. Only
// when both fail is the result -1. The list of asked paths proves the order, and that a first
// success ends the search.
TEST(FreeSpace, AsksTheFileOrElseItsFolder) {
  sys_guard g;
  sys.statvfs = fake_statvfs;
  asked.clear();
  EXPECT_EQ(dos_freespace("TOURMAP.BIN"), 40960);
  EXPECT_EQ(dos_freespace("data/missing.bin"), 40960);
  EXPECT_EQ(dos_freespace("missing.bin"), 40960);
  EXPECT_EQ(dos_freespace("missing/missing.bin"), -1);
  EXPECT_EQ(asked,
            (std::vector<std::string>{"TOURMAP.BIN", "data/missing.bin", "data", "missing.bin", ".",
                                      "missing/missing.bin", "missing"}));
}

TEST(ExePath, IsTheRunningProgram) {
  std::string p = dos_exepath();
  ASSERT_FALSE(p.empty());
  EXPECT_NE(p.find("platform_dos"), std::string::npos);
}
}  // namespace
