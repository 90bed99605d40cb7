// The small string routines and the numbered table's helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "conio.h"
#include "core.h"
#include "screen.h"

// strflat cuts the buffer in place and returns the new length. Only a tail of blanks, controls and
// codes from 0x7F up goes: "x\x7f\xc4\x80\r\n" becomes "x" with length 1, while the blank inside
// "a b" stays.
TEST(Strings, StrflatDropsTrailingNonGraphics) {
  struct {
    const char *in, *out;
  } cases[] = {
      {"ab \t", "ab"}, {"   ", ""}, {"", ""}, {"a b", "a b"}, {"x\x7f\xc4\x80\r\n", "x"},
      {"~!", "~!"},
  };
  for (auto &c : cases) {
    char s[16];
    strcpy(s, c.in);
    EXPECT_EQ(strflat(s), static_cast<int>(strlen(c.out))) << c.in;
    EXPECT_STREQ(s, c.out);
  }
}

TEST(Strings, StrpadCutsOrPads) {
  char s[16];
  strcpy(s, "abcdef");
  EXPECT_EQ(strpad(s, 3), s);
  EXPECT_STREQ(s, "abc");
  strcpy(s, "ab");
  EXPECT_STREQ(strpad(s, 4), "ab  ");
  strcpy(s, "ab");
  EXPECT_STREQ(strpad(s, 2), "ab");
}

TEST(Strings, LastchAndCpcomp) {
  char s[] = "abc", e[] = "";
  EXPECT_EQ(lastch(s), s + 2);
  EXPECT_EQ(lastch(e), e);
  // cpcomp takes pointers to the string pointers, the form qsort hands a comparator for an array
  // of char *.
  const char *a = "Zed", *b = "abc";
  EXPECT_LT(cpcomp(&a, &b), 0);  // byte order: upper case first
  EXPECT_GT(cpcomp(&b, &a), 0);
  EXPECT_EQ(cpcomp(&a, &a), 0);
}

TEST(Strings, StristrIgnoresCase) {
  const char *full = "Press any key";
  EXPECT_EQ(stristr(full, "PRESS"), full);
  EXPECT_EQ(stristr(full, "KEY"), full + 10);
  EXPECT_EQ(stristr(full, ""), full);
  EXPECT_STREQ(stristr("Furthermore", "MORE"), "more");
  EXPECT_EQ(stristr("ab", "abc"), nullptr);
  EXPECT_EQ(stristr("", "a"), nullptr);
}

TEST(Strings, CrepPrintsRunAndLineFeed) {
  con_reset(SCR_CAPTURE);
  crep('=', 5);
  crep(0xC4, 2);
  EXPECT_EQ(scr_captured(), "=====\n\u2500\u2500\n");
}
