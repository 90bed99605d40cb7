// mat_test.cpp: the matrix codec alone: what a file gives (counts, lists as
// read, labels), and every cut or damaged file refused with its fault, its
// line and its reason, in the loader's read and in the strict one.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "mat.h"

namespace {

bool parse(const std::string &text, bool strict, mat_file *m, mat_error *e) {
  return mat_parse(text.data(), text.size(), strict, m, e);
}

TEST(MatCodec, GivesCountsListsAsReadAndLabels) {
  // A list over two lines, pairs past depth passed over, one empty line
  // before a City line, a label after "*", a lone CR kept in its line, the
  // text ended by 1Ah.
  const std::string text =
      "3 cities, 2 neighbors\r\n"
      "City 1  Aberdeen Old Town \r\n2 -10  3 -20\r\n"
      "City 2\r\n1 -10\r\n3 -30  1 5\r\n"
      "\r\ncity 3 *Cork\r\n1 -20  2 -30\r\x1a"
      "City 4\r\n";
  for (bool strict : {false, true}) {
    mat_file m;
    mat_error e;
    ASSERT_TRUE(parse(text, strict, &m, &e)) << e.reason;
    EXPECT_EQ(m.n, 3);
    EXPECT_EQ(m.k, 2);
    EXPECT_EQ(m.depth, 2);
    EXPECT_EQ(m.number, (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(m.label, (std::vector<std::string>{"Aberdeen Old Town", "", "Cork"}));
    EXPECT_EQ(m.id, (std::vector<int16_t>{1, 2, 0, 2, 0, 1}));
    EXPECT_EQ(m.dist, (std::vector<int16_t>{-10, -20, -10, -30, -20, -30}));
  }
}

TEST(MatCodec, DepthIsKCutToTheSet) {
  struct {
    const char *row1;
    long k;
    int depth;
  } cases[] = {
      {"3 cities, 5 neighbors", 5, 2},  // cut to the cities less one
      {"3 cities, 0 neighbors", 0, 0},
      {"3 cities, -4 neighbors", -4, 0},  // the loader's read: no pairs
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.row1);
    // With no pairs to read, each list line is there all the same.
    std::string text =
        std::string(c.row1) + "\nCity 1\n2 1 3 2\nCity 2\n1 1 3 3\nCity 3\n1 2 2 3\n";
    mat_file m;
    mat_error e;
    ASSERT_TRUE(parse(text, false, &m, &e)) << e.reason;
    EXPECT_EQ(m.k, c.k);
    EXPECT_EQ(m.depth, c.depth);
    EXPECT_EQ(m.id.size(), static_cast<size_t>(3 * c.depth));
  }
  mat_file m;
  mat_error e;
  EXPECT_FALSE(parse("3 cities, -4 neighbors\n", true, &m, &e));
  EXPECT_EQ(e.fault, MAT_NEGATIVE);
}

TEST(MatCodec, LongLinesAsTheLoaderReadsThem) {
  const std::string ok = "2 cities, 1 neighbors\nCity 1\n2 5\nCity 2\n1 5\n";
  mat_file m;
  mat_error e;
  // A City line past 198 characters is read as its first 198.
  std::string longcity = ok;
  longcity.replace(longcity.find("City 2"), 6, "City 2 " + std::string(300, 'x'));
  ASSERT_TRUE(parse(longcity, false, &m, &e)) << e.reason;
  EXPECT_EQ(m.label[1], std::string(198 - 7, 'x'));
  EXPECT_EQ(m.dist, (std::vector<int16_t>{5, 5}));
  // A list line of 198 characters is read, one of 199 refused.
  std::string l198 = ok, l199 = ok;
  l198.replace(l198.find("2 5"), 3, "2 5" + std::string(195, ' '));
  l199.replace(l199.find("2 5"), 3, "2 5" + std::string(196, ' '));
  EXPECT_TRUE(parse(l198, false, &m, &e)) << e.reason;
  EXPECT_FALSE(parse(l199, false, &m, &e));
  EXPECT_EQ(e.fault, MAT_RECORD);
  EXPECT_EQ(e.line, 3);
}

// A fixture of four cities, two neighbours each, with one part replaced.
std::string four(const std::string &from = "", const std::string &to = "") {
  std::string s =
      "4 cities, 2 neighbors\r\n"
      "City 1\r\n2 10  3 20\r\n"
      "City 2\r\n1 10  4 20\r\n"
      "City 3\r\n4 10  1 20\r\n"
      "City 4\r\n3 10  2 20\r\n";
  if (!from.empty()) s.replace(s.find(from), from.size(), to);
  return s;
}

TEST(MatCodec, CutAndDamagedFilesRefusedWithTheirReason) {
  struct bad {
    std::string text;
    mat_fault fault;
    int line, city;
    std::string field, reason;
  } cases[] = {
      {"", MAT_EMPTY, 0, 0, "", "the file is empty"},
      {four("4 cities", "401 cities"), MAT_COUNT, 1, 0, "", "the city count is not 1 to 400"},
      {four("4 cities", "4 towns"), MAT_WORD, 1, 0, "towns", "expected \"N cities, K neighbors\""},
      {four(", 2 neighbors", ""), MAT_NBRS, 1, 0, "", "expected \"N cities, K neighbors\""},
      {four().substr(0, four().find("City 4")), MAT_ENDS_BEFORE, 7, 4, "",
       "the file ends before city 4"},
      {four().substr(0, four().find("3 10  2 20")), MAT_ENDS_LIST, 8, 4, "",
       "the file ends inside the list of city 4"},
      {four("City 2", "Town 2"), MAT_NOT_CITY, 4, 2, "Town", "expected \"City 2\""},
      {four("City 2", "\r\n\r\nCity 2"), MAT_NOT_CITY, 5, 2, "", "expected \"City 2\""},
      {four("City 2", "City"), MAT_NO_NUMBER, 4, 2, "", "expected \"City 2\""},
      {four("City 3\r\n4 10", "City 3\r\n\r\n4 10"), MAT_RECORD, 7, 3, "",
       "the first line of the list of city 3 is empty or over 198 characters"},
      {four("1 10  4 20", "1 10\r\n  \r\n4 20"), MAT_BLANK_LINE, 6, 2, "",
       "a blank line inside the list of city 2"},
      {four("2 10  3 20", "5 10  3 20"), MAT_ID, 3, 1, "5",
       "neighbour 5 of city 1 is not a city of the set"},
      {four("2 10  3 20", "2 10  3\r\n20"), MAT_NO_DIST, 3, 1, "",
       "expected \"id distance\" pairs for city 1"},
      {four("2 10  3 20", "2 10  3 40000"), MAT_DIST, 3, 1, "",
       "distance 40000 does not fit 16 bits"},
  };
  for (const bad &c : cases) {
    for (bool strict : {false, true}) {
      SCOPED_TRACE(c.text + (strict ? " (strict)" : ""));
      mat_file m;
      mat_error e;
      EXPECT_FALSE(parse(c.text, strict, &m, &e));
      EXPECT_EQ(e.fault, c.fault);
      EXPECT_EQ(e.line, c.line);
      EXPECT_EQ(e.city, c.city);
      EXPECT_EQ(e.field, c.field);
      EXPECT_EQ(e.reason, c.reason);
    }
  }
}

TEST(MatCodec, FaultsCarryWhatTheLoaderNames) {
  mat_file m;
  mat_error e;
  // The City line's own number, and the 0-based id of a pair's distance.
  EXPECT_FALSE(parse(four("City 2\r\n1 10  4 20", "City 9\r\n1 10  4 99999"), false, &m, &e));
  EXPECT_EQ(e.fault, MAT_DIST);
  EXPECT_EQ(e.number, 9);
  EXPECT_EQ(e.id, 3);
  EXPECT_EQ(e.value, 99999);
  // Numbers past a long's range are held at its edge, as atol holds them.
  EXPECT_FALSE(parse(four("4 cities", "99999999999999999999 cities"), false, &m, &e));
  EXPECT_EQ(e.value, LONG_MAX);
  EXPECT_FALSE(parse(four("2 10  3 20", "-99999999999999999999 5"), false, &m, &e));
  EXPECT_EQ(e.fault, MAT_ID);
  EXPECT_EQ(e.field, "-99999999999999999999");
}

TEST(MatCodec, StrictReadRefusesWhatTheLoaderPassesOver) {
  struct doubt {
    std::string text;
    mat_fault fault;
    std::string reason;
  } cases[] = {
      {four("City 4", "City 5"), MAT_CITY_NUMBER, "expected \"City 4\""},
      {four("2 10  3 20", "2 x10  3 20"), MAT_NOT_NUMBER,
       "expected \"id distance\" pairs for city 1"},
      {four("1 10  4 20", "1 10  4z 20"), MAT_NOT_NUMBER,
       "expected \"id distance\" pairs for city 2"},
      {four("4 cities", "4x cities"), MAT_NOT_NUMBER, "expected \"N cities, K neighbors\""},
      {four("City 3", "City 3x"), MAT_NOT_NUMBER, "expected \"City 3\""},
  };
  for (const doubt &c : cases) {
    SCOPED_TRACE(c.text);
    mat_file m;
    mat_error e;
    EXPECT_TRUE(parse(c.text, false, &m, &e)) << e.reason;  // read as atol reads it
    EXPECT_FALSE(parse(c.text, true, &m, &e));
    EXPECT_EQ(e.fault, c.fault);
    EXPECT_EQ(e.reason, c.reason);
  }
  // What the loader's read made of them.
  mat_file m;
  mat_error e;
  ASSERT_TRUE(parse(four("City 4", "City 5"), false, &m, &e));
  EXPECT_EQ(m.number[3], 5);
  ASSERT_TRUE(parse(four("2 10  3 20", "2 x10  3 20"), false, &m, &e));
  EXPECT_EQ(m.dist[0], 0);
}

}  // namespace
