// Number lists with ranges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core.h"

namespace {
std::vector<int> parse(const char *text, int limit = 40) {
  std::string copy = text;
  std::vector<int> az(static_cast<size_t>(limit) + 1, 12345);
  int n = strint(copy.data(), az.data(), limit);
  EXPECT_EQ(az[static_cast<size_t>(limit)], 12345) << "wrote past limit for " << text;
  return std::vector<int>(az.begin(), az.begin() + n);
}
}  // namespace

TEST(Strint, Table) {
  struct {
    const char *text;
    int limit;
    std::vector<int> want;
  } cases[] = {
      {"1,3-5;8", 40, {1, 3, 4, 5, 8}},
      {"7 - 3", 40, {7, 6, 5, 4, 3}},
      {"-5", 40, {-5}},
      {"5-", 40, {5}},
      {"1-10", 2, {1, 2}},
      {"4 9\n12;;, 2", 40, {4, 9, 12, 2}},
      {"10-12 20 - 18", 40, {10, 11, 12, 20, 19, 18}},
      {"1\n2 3-4", 40, {1, 2, 3, 4}},  // a line feed separates before a range too
      {"", 40, {}},
      {"40000", 40, {40000 - 65536}},  // narrowed to 16 bits
      {"1 2 3 4", 3, {1, 2, 3}},
      // A range short of a number: a missing first is a minus sign, a
      // missing second leaves the first alone; a word reads as 0.
      {"3--5", 40, {3, -5}},
      {"3-x", 40, {3, 0}},
      {"1-2-3", 40, {1, 2, -3}},
      {"1,-5", 40, {1, -5}},
      {"7-7", 40, {7}},
      // A range's first number is the whole word its digits are joined to.
      {"x3-5", 40, {0, 1, 2, 3, 4, 5}},
      {"7x-3", 40, {7, 0, 1, 2, 3}},
      {"2 +4-6", 40, {2, 4, 5, 6}},
      // A number before a range is read from its own text only.
      {"\t+3-5", 40, {0, 3, 4, 5}},
  };
  for (auto &c : cases) EXPECT_EQ(parse(c.text, c.limit), c.want) << '"' << c.text << '"';
}

TEST(Strint, LongRangeTextAndDigitRuns) {
  // Long runs of blanks and digits are read in place, never copied.
  std::string text = "1" + std::string(200, ' ') + "-" + std::string(200, ' ') + "3";
  EXPECT_EQ(parse(text.c_str()), (std::vector<int>{1, 2, 3}));
  std::string digits = std::string(300, '9') + " 4";
  EXPECT_EQ(parse(digits.c_str()).size(), 2u);
}
