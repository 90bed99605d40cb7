// Files written whole: the name shows nothing until the file is complete,
// a write given up or failed leaves the earlier file, no temporary name is
// left, and a name that is a link is written through as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "files.h"
#include "whole.h"

namespace {

int entries(const scratch_dir &d) {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator(d.path()),
                                        std::filesystem::directory_iterator()));
}

TEST(Whole, TheNameShowsTheFileOnlyOnceItIsWhole) {
  for (bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "replacing a file" : "a new name");
    scratch_dir d;
    std::string name = d.file("OUT.VXY");
    if (earlier) write_file(name, "old");
    FILE *f = whole_open(name.c_str());
    ASSERT_NE(f, nullptr);
    fputs("new text", f);
    fflush(f);
    EXPECT_EQ(read_file(name), earlier ? "old" : "");
    EXPECT_EQ(file_exists(name), earlier);
    EXPECT_EQ(whole_close(f), 0);
    EXPECT_EQ(read_file(name), "new text");
    EXPECT_EQ(entries(d), 1);
  }
}

TEST(Whole, AWriteGivenUpLeavesTheEarlierFile) {
  scratch_dir d;
  std::string name = d.file("OUT.PNG");
  write_file(name, "old");
  FILE *f = whole_open(name.c_str());
  ASSERT_NE(f, nullptr);
  fputs("half", f);
  whole_drop(f);
  EXPECT_EQ(read_file(name), "old");
  EXPECT_EQ(entries(d), 1);
}

TEST(Whole, ALinkIsWrittenThrough) {
  for (bool hard : {false, true}) {
    SCOPED_TRACE(hard ? "hard link" : "symbolic link");
    scratch_dir d;
    write_file(d.file("TARGET"), "old");
    ASSERT_EQ(hard ? link(d.file("TARGET").c_str(), d.file("LINK").c_str())
                   : symlink("TARGET", d.file("LINK").c_str()),
              0);
    FILE *f = whole_open(d.file("LINK").c_str());
    ASSERT_NE(f, nullptr);
    fputs("new", f);
    EXPECT_EQ(whole_close(f), 0);
    EXPECT_EQ(read_file(d.file("TARGET")), "new");
    EXPECT_EQ(std::filesystem::is_symlink(d.file("LINK")), !hard);
    EXPECT_EQ(entries(d), 2);
  }
}

TEST(Whole, AReplacedFileKeepsItsMode) {
  scratch_dir d;
  std::string name = d.file("OUT.VXY");
  write_file(name, "old");
  ASSERT_EQ(chmod(name.c_str(), 0640), 0);
  FILE *f = whole_open(name.c_str());
  ASSERT_NE(f, nullptr);
  fputs("new", f);
  EXPECT_EQ(whole_close(f), 0);
  struct stat st;
  ASSERT_EQ(stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(Whole, AFolderThatCannotHoldItGivesNoFile) {
  scratch_dir d;
  EXPECT_EQ(whole_open(d.file("NODIR/OUT.VXY").c_str()), nullptr);
}

TEST(Whole, SaveWritesTheBytesWholeOrSaysWhyNot) {
  scratch_dir d;
  std::string err;
  for (const char *bytes : {"first", "second"}) {  // a new name, then the file replaced
    EXPECT_TRUE(whole_save(d.file("OUT.SVG"), bytes, &err)) << err;
    EXPECT_EQ(read_file(d.file("OUT.SVG")), bytes);
    EXPECT_EQ(entries(d), 1);
  }
  struct refusal {
    std::string name, err;
  } cases[] = {
      {d.file("NODIR/OUT.SVG"), d.file("NODIR/OUT.SVG") + ": cannot create a file in " +
                                    d.file("NODIR/") + ": No such file or directory"},
      {d.path(), d.path() + ": cannot write: Is a directory"},
  };
  for (const refusal &c : cases) {
    EXPECT_FALSE(whole_save(c.name, "bytes", &err)) << c.name;
    EXPECT_EQ(err, c.err);
  }
  EXPECT_EQ(entries(d), 1);
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full to fail a write";
  EXPECT_FALSE(whole_save("/dev/full", "bytes", &err));
  EXPECT_EQ(err, "/dev/full: cannot write: No space left on device");
}

}  // namespace
