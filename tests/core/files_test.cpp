// File lists, the numbered table and file sizes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "conio.h"
#include "core.h"
#include "files.h"
#include "keys.h"
#include "no_files.h"
#include "screen.h"

using testing::ExitedWithCode;

namespace {
// The rule cord prints above and below its table: 79 cells, one short of the 80-column row. Each
// is a three-byte UTF-8 character, so the string is built by appending; the fill constructor of
// std::string repeats only a single char.
const std::string RULE = [] {
  std::string r;
  for (int i = 0; i < 79; ++i) r += "\u2500";
  return r + "\n";
}();

// getline drops each line feed and adds no empty element for the last one, so a size checked below
// is the exact number of lines shown.
std::vector<std::string> split_lines(const std::string &s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Table of names through cord, the transcript kept.
struct table {
  // ptrs points into the buffers of these strings, so names must not change once the table is
  // built, and a copied table would still point into the original's strings.
  std::vector<std::string> names;
  std::vector<char *> ptrs;
  explicit table(std::vector<std::string> n) : names(std::move(n)) {
    // The addresses are taken only after the move into names; short strings live inside the string
    // object, so an earlier pointer would not follow them.
    for (auto &s : names) ptrs.push_back(s.data());
  }
  int run(int cordwid, int numflag, int moreflag) {
    // The result checked by the tests is the number of table rows, not of names: 120 names in four
    // columns give 30.
    return cord(ptrs.data(), static_cast<int>(ptrs.size()), cordwid, numflag, moreflag);
  }
};

std::vector<std::string> numbered(int n) {
  std::vector<std::string> v;
  char name[16];
  for (int i = 1; i <= n; ++i) {
    // The zero padding keeps names four characters wide up to 999, so only the width of the number
    // changes the padding between columns.
    snprintf(name, sizeof name, "N%03d", i);
    v.push_back(name);
  }
  return v;
}
}  // namespace

class Files : public testing::Test {
 protected:
  scratch_dir dir;
  void SetUp() override {
    dir.enter();
    con_reset(SCR_CAPTURE);
  }
  void TearDown() override { key_reset(); }
};

TEST_F(Files, Flist4TakesPlainFilesSorted) {
  for (const char *f : {"b.MAT", "A.MAT", "c.mat", "C.Mat", ".hidden.MAT", "x.txt"})
    write_file(f, "");
  mkdir("dir.MAT", 0755);
  char *filz[10] = {};
  int n = flist4("*.MAT", filz, 10);
  std::vector<std::string> got(filz, filz + n);
  // The pattern matches in either case, but the order is by byte value, capitals first: C.Mat
  // stands before b.MAT. The hidden file, the other extension and the directory are absent.
  EXPECT_EQ(got, (std::vector<std::string>{"A.MAT", "C.Mat", "b.MAT", "c.mat"}));
  // The names come from the heap and belong to the caller.
  for (int i = 0; i < n; ++i) free(filz[i]);
}

TEST_F(Files, Flist4NoMatchLeavesTheListAlone) {
  write_file("a.txt", "");
  char keep[] = "untouched";
  char *filz[2] = {keep, keep};
  EXPECT_EQ(flist4("*.MAT", filz, 2), 0);
  EXPECT_EQ(filz[0], keep);
}

TEST_F(Files, Flist4TooManyFiles) {
  char name[16];
  for (int i = 0; i < 51; ++i) {
    snprintf(name, sizeof name, "F%02d.MAT", i);
    write_file(name, "");
  }
  char *filz[50];
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        flist4("*.MAT", filz, 50);
      },
      ExitedWithCode(2), " Too many files match \\*\\.MAT ");
  remove("F50.MAT");
  EXPECT_EQ(flist4("*.MAT", filz, 50), 50);
  for (char *f : filz) free(f);
}

TEST_F(Files, CordSevenNamesOneNumberedColumn) {
  table t({"ONE.MAT", "TWO.MAT", "THREE.MAT", "FOUR.MAT", "FIVE.MAT", "SIX.MAT", "SEVEN.MAT"});
  EXPECT_EQ(t.run(0, 1, 1), 7);
  std::string want = RULE;
  for (int i = 0; i < 7; ++i) want += " " + std::to_string(i + 1) + ") " + t.names[i] + "\n";
  EXPECT_EQ(scr_captured(), want + RULE);
}

TEST_F(Files, CordNothingGivesTwoRules) {
  table t({});
  EXPECT_EQ(t.run(0, 1, 1), 0);
  EXPECT_EQ(scr_captured(), RULE + RULE);
}

TEST_F(Files, Cord120NamesFourColumnsWithPause) {
  table t(numbered(120));
  // One space answers the single pause that 30 rows need.
  key_script(" ", 1);
  EXPECT_EQ(t.run(20, 1, 1), 30);
  auto lines = split_lines(scr_captured());
  // rule, 23 table lines, the pause, 7 table lines, rule
  ASSERT_EQ(lines.size(), 33u);
  // Each cell is 20 wide: " 1) N001" takes 8 and 12 blanks, " 31) N031" takes 9 and 11. Numbers
  // run down the columns, so the first row holds 1, 31, 61 and 91.
  std::string pad11(11, ' '), pad12(12, ' '), pad10(10, ' ');
  EXPECT_EQ(lines[1],
            " 1) N001" + pad12 + " 31) N031" + pad11 + " 61) N061" + pad11 + "  91) N091");
  EXPECT_EQ(lines[10],
            "10) N010" + pad12 + " 40) N040" + pad11 + " 70) N070" + pad11 + " 100) N100");
  EXPECT_EQ(lines[24], "--More--");
  // The pause takes index 24, so from row 24 on the index is one more than the row: row 30 is at
  // 31.
  EXPECT_EQ(lines[31],
            "30) N030" + pad12 + " 60) N060" + pad11 + " 90) N090" + pad11 + " 120) N120");
}

TEST_F(Files, CordWidthFromTheNames) {
  // Eleven names, longest 6: width 6 + 1 unnumbered, 11 columns of one line;
  // the last column's cell loses its padding.
  std::vector<std::string> names(11, "AB");
  names[4] = "ABCDEF";
  table t(names);
  EXPECT_EQ(t.run(0, 0, 0), 1);
  EXPECT_EQ(split_lines(scr_captured())[1],
            "AB     AB     AB     AB     ABCDEF AB     AB     AB     AB     AB     AB");
}

TEST_F(Files, CordPagesNotInABatchRun) {
  table t(numbered(120));
  nopause = 1;
  EXPECT_EQ(t.run(20, 1, 1), 30);
  // nopause is global and must be cleared again, or later tests would lose their pauses too.
  nopause = 0;
  std::string out = scr_captured();
  EXPECT_EQ(count_of(out, "--More--"), 0);
  // Two rules and 30 rows; the pause line of the test above is gone.
  EXPECT_EQ(split_lines(out).size(), 32u);
}

// Widths count cells: a UTF-8 name shown as itself keeps its column.
TEST_F(Files, CordCountsUtf8NamesByTheirCells) {
  setenv("LC_ALL", "C.UTF-8", 1);
  con_reset(SCR_CAPTURE);
  unsetenv("LC_ALL");
  std::vector<std::string> names(11, "AB");
  names[0] = "\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89";  // six cells, 12 bytes
  names[4] = "CAF\xC3\x89";
  table t(names);
  EXPECT_EQ(t.run(0, 0, 0), 1);
  EXPECT_EQ(split_lines(scr_captured())[1],
            "\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9 AB     AB     AB     CAF\u00c9   AB     AB     "
            "AB     AB     AB     AB");
}

// A name of two-cell characters takes its cells, and the columns stay.
TEST_F(Files, CordKeepsColumnsForDoubleWidthNames) {
  setenv("LC_ALL", "C.UTF-8", 1);
  con_reset(SCR_CAPTURE);
  unsetenv("LC_ALL");
  std::vector<std::string> names(11, "AB");
  names[0] = "\xE6\x97\xA5\xE6\x9C\xAC.MAT";  // 日本.MAT: eight cells, 10 bytes
  names[4] = "X\xE6\x97\xA5";
  table t(names);
  EXPECT_EQ(t.run(0, 0, 0), 2);  // columns of nine cells: six fit
  // Down the columns: items 1, 3, 5, ... on the first line.
  EXPECT_EQ(split_lines(scr_captured())[1],
            "\u65e5\u672c.MAT AB       X\u65e5      AB       AB       AB       ");
}

TEST_F(Files, CordFullLineHasNoLineFeedAndLongCellsAreCut) {
  // A line that fills all 80 columns gets no line feed: the screen's wrap
  // ends it, so the rule follows on the next row with no blank row between;
  // the transcript still shows the rule on a line of its own.
  struct {
    std::vector<std::string> names;
    int cordwid, numflag;
    std::string line;
  } cases[] = {
      {{std::string(40, 'x'), std::string(40, 'y')},
       40,
       0,
       std::string(40, 'x') + std::string(40, 'y')},
      {{"ALPHA123456.MAT", "BRAVO123456.MAT", "CHARLIE1234.MAT", "DELTA123456.MAT"},
       20,
       1,
       " 1) ALPHA123456.MAT   2) BRAVO123456.MAT  3) CHARLIE1234.MAT  4) DELTA123456.MAT"},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.line);
    con_reset(SCR_CAPTURE);
    table t(c.names);
    EXPECT_EQ(t.run(c.cordwid, c.numflag, 1), 1);
    EXPECT_EQ(scr_captured(), RULE + c.line + "\n" + RULE);
    std::string row23;
    for (int col = 1; col <= 80; ++col) row23 += static_cast<char>(scr_getcell(col, 23).ch);
    EXPECT_EQ(row23, c.line);
    EXPECT_EQ(scr_getcell(1, 22).ch, 0xC4);
    EXPECT_EQ(scr_getcell(79, 24).ch, 0xC4);
    EXPECT_EQ(scr_getcell(80, 24).ch, ' ');
  }
  con_reset(SCR_CAPTURE);
  table wide({std::string(150, 'w')});
  EXPECT_EQ(wide.run(0, 0, 0), 1);  // width 71: one column, the name cut
  EXPECT_EQ(split_lines(scr_captured())[1], std::string(71, 'w'));
}

TEST_F(Files, Filsiz) {
  EXPECT_EQ(filsiz("missing"), -1);
  EXPECT_EQ(scr_captured(), "");
  write_file("five", "12345");
  EXPECT_EQ(filsiz("five"), 5);
  write_file("none", "");
  EXPECT_EQ(filsiz("none"), 0);
  mkdir("folder", 0755);  // there, but no file to open
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        filsiz("folder");
      },
      ExitedWithCode(2), "filsiz: Cannot access folder");
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        no_more_files();
        filsiz("five");
      },
      ExitedWithCode(2), "filsiz: Cannot access five");
}
