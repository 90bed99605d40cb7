// The sort of report 5's link list: lines in descending byte order, each
// ending in CR LF, whatever line ends the input had.
#include <gtest/gtest.h>

#include "files.h"
#include "talyx.h"

namespace {

struct sortcase {
  const char *what;
  std::string in, out;
};

TEST(SortLinks, WritesTheLinesDescendingAsBytesWithCrLf) {
  const sortcase cases[] = {
      {"CR LF lines", "  1   1-2\r\n  3   2-3\r\n  2   1-3\r\n",
       "  3   2-3\r\n  2   1-3\r\n  1   1-2\r\n"},
      {"LF lines and a last line without its end", "  1   1-2\n  2   1-3\n  1  10-11",
       "  2   1-3\r\n  1  10-11\r\n  1   1-2\r\n"},
      {"a second city's digits as text, a prefix first", "  1   1-3\r\n  1   1-30\r\n  1   1-4\r\n",
       "  1   1-4\r\n  1   1-30\r\n  1   1-3\r\n"},
      {"empty lines kept, bytes above 7Fh last", "b\n\n\xe9\na\r\n", "\xe9\r\nb\r\na\r\n\r\n"},
      {"an empty file", "", ""},
  };
  for (const sortcase &c : cases) {
    scratch_dir d;
    write_file(d.file("in"), c.in);
    ASSERT_EQ(sortlinks(d.file("in").c_str(), d.file("out").c_str()), 0) << c.what;
    EXPECT_EQ(read_file(d.file("out")), c.out) << c.what;
  }
}

// A list left by an earlier run, longer or shorter, is replaced whole.
TEST(SortLinks, AnEarlierListIsReplacedWhole) {
  for (size_t old : {size_t{3}, size_t{5000}}) {
    scratch_dir d;
    write_file(d.file("in"), "  1   1-2\n  2   1-3\n");
    write_file(d.file("out"), std::string(old, 'x'));
    ASSERT_EQ(sortlinks(d.file("in").c_str(), d.file("out").c_str()), 0);
    EXPECT_EQ(read_file(d.file("out")), "  2   1-3\r\n  1   1-2\r\n") << old;
  }
}

TEST(SortLinks, AnUnreadableInputIsReportedAndNothingWritten) {
  scratch_dir d;
  EXPECT_EQ(sortlinks(d.file("missing").c_str(), d.file("out").c_str()), -1);
  EXPECT_FALSE(file_exists(d.file("out")));
}

}  // namespace
