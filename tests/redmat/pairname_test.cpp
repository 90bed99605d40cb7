// Where a history file really lies: its symbolic links followed (absolute,
// relative to the link's own folder, chained, or to a file not there yet),
// so that the lock and a new pair are made there.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "files.h"
#include "redmat.h"

namespace {

std::string real_of(const char *name) {
  char out[PATH_MAX];
  pf_real(name, out, sizeof out);
  return out;
}

TEST(PairName, LinksAreFollowedToTheFileTheyLeadTo) {
  scratch_dir d;
  d.enter();
  ASSERT_EQ(mkdir("pair", 0755), 0);
  ASSERT_EQ(mkdir("sub", 0755), 0);
  write_file("pair/TOURSET.BIN", "");
  std::string abs = d.path() + "/pair/TOURSET.BIN";
  ASSERT_EQ(symlink(abs.c_str(), "ABS.BIN"), 0);
  ASSERT_EQ(symlink("pair/TOURSET.BIN", "REL.BIN"), 0);
  ASSERT_EQ(symlink("../pair/TOURSET.BIN", "sub/HOP.BIN"), 0);  // read from sub/
  ASSERT_EQ(symlink("sub/HOP.BIN", "CHAIN.BIN"), 0);
  ASSERT_EQ(symlink("pair/TOURMAP.BIN", "DANGLING.BIN"), 0);
  ASSERT_EQ(symlink("LOOP.BIN", "LOOP.BIN"), 0);
  struct {
    const char *name;
    std::string want;
  } cases[] = {
      {"TOURSET.BIN", "TOURSET.BIN"},            // no link: the name itself
      {"ABS.BIN", abs},                          // an absolute link
      {"REL.BIN", "pair/TOURSET.BIN"},           // relative to this folder
      {"CHAIN.BIN", "sub/../pair/TOURSET.BIN"},  // a chain, each read from its folder
      {"DANGLING.BIN", "pair/TOURMAP.BIN"},      // the file the link would make
      {"LOOP.BIN", "LOOP.BIN"},                  // a loop ends, unresolved
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::string got = real_of(c.name);
    EXPECT_EQ(got, c.want);
  }
  struct stat a, b;
  ASSERT_EQ(stat(real_of("CHAIN.BIN").c_str(), &a), 0);
  ASSERT_EQ(stat("pair/TOURSET.BIN", &b), 0);
  EXPECT_EQ(a.st_ino, b.st_ino);
}

TEST(PairName, BesideIsTheSameFolder) {
  char out[PATH_MAX];
  pf_beside("TOURSET.BIN", "TOURSET.NEW", out, sizeof out);
  EXPECT_STREQ(out, "TOURSET.NEW");
  pf_beside("/a/b/TOURSET.BIN", "TOURSET.NEW", out, sizeof out);
  EXPECT_STREQ(out, "/a/b/TOURSET.NEW");
  pf_beside("../pair/TOURMAP.BIN", "TOURMAP.BAK", out, sizeof out);
  EXPECT_STREQ(out, "../pair/TOURMAP.BAK");
}

}  // namespace
