// Numbers and yes/no answers from scripted keys; rounding; random numbers.
#include <gtest/gtest.h>

#include <string>

#include "conio.h"
#include "core.h"
#include "keys.h"
#include "screen.h"

using testing::ExitedWithCode;

namespace {
// The size is passed along because a script may hold a zero byte, as the extended key "\0K" does.
void keys(const std::string &k) { key_script(k.data(), k.size()); }
}  // namespace

class Input : public testing::Test {
 protected:
  void SetUp() override { con_reset(SCR_CAPTURE); }
  void TearDown() override { key_reset(); }
};

// Esc and Tab return the negated key code, -27 and -9. The default comes back when no character is
// left at Enter, as after "1\b", but a lone "-" counts as input and reads as 0. Results wrap to 16
// bits: 40000 becomes -25536, and 1234567890 - 18838 * 65536 = 722.
TEST_F(Input, RedintTable) {
  struct {
    int defval;
    std::string keys;
    int want;
  } cases[] = {
      {5, "\r", 5},
      {5, "12\r", 12},
      {5, std::string("\x1b"), -27},
      {5, "\t", -9},
      {5, std::string("\0K", 2), 0},  // an extended key
      {5, "1\b7\r", 7},
      {5, "\b4\r", 4},
      {5, "12\b\b\b9\r", 9},
      {5, "a-5\r", -5},
      {5, "12x\r", 12},
      {5, "-\r", 0},
      {5, "abc\r", 5},
      {5, "1\b\r", 5},
      {0, "40000\r", 40000 - 65536},
      {0, "1234567890\r", 722},   // ten keys: 1234567890 in 16 bits
      {0, "12345678901\r", 722},  // the eleventh key is lost
  };
  for (auto &c : cases) {
    keys(c.keys);
    EXPECT_EQ(redint(c.defval), c.want) << "keys " << testing::PrintToString(c.keys);
  }
}

TEST_F(Input, RedintEchoes) {
  keys("1\b7\r");
  redint(5);
  // A backspace is echoed as back, blank, back, which wipes the digit from the screen.
  EXPECT_EQ(scr_captured(), " [5] 1\b \b7\n");
  scr_capture_clear();
  keys("\x1b");
  EXPECT_EQ(redint(3), -27);
  EXPECT_EQ(scr_captured(), " [3] \n");
}

TEST_F(Input, RedintCtrlCAborts) {
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        keys("1\x03");
        redint(5);
      },
      ExitedWithCode(2), "Program aborted");
}

// Enter takes the default given by yes1, and the answer is echoed as a whole word whatever key was
// pressed.
TEST_F(Input, GetynTable) {
  struct {
    int yes1;
    char key;
    int want;
    const char *shown;
  } cases[] = {
      {1, '\r', 1, " [Y] Yes\n"}, {1, 'n', 0, " [Y] No\n"},  {1, 'N', 0, " [Y] No\n"},
      {0, 'y', 1, " [N] Yes\n"},  {0, 'Y', 1, " [N] Yes\n"}, {0, 'x', 0, " [N] No\n"},
  };
  for (auto &c : cases) {
    scr_capture_clear();
    keys(std::string(1, c.key));
    EXPECT_EQ(getyn(c.yes1), c.want) << c.key;
    EXPECT_EQ(scr_captured(), c.shown);
  }
}

TEST_F(Input, GetynEscOrCtrlCQuits) {
  for (const char *k : {"\x1b", "\x03", ""}) {  // ended input reads as Ctrl-C
    EXPECT_EXIT(
        {
          con_reset(SCR_PLAIN, 2);
          keys(k);
          getyn(1);
        },
        ExitedWithCode(0), "^ \\[Y\\] \nProgram aborted\n$");
  }
}

TEST(Round, HalvesAwayFromZero) {
  struct {
    double fx;
    int want;
  } cases[] = {
      {2.5, 3},
      {-2.5, -3},
      {-0.4, 0},
      {0.49, 0},
      {1.5, 2},
      {-1.5, -2},
      {32767.4, 32767},
      {32768.0, -32768},
      {-32769.0, 32767},
      {70000.2, 70000 - 65536},
      {1e300, 0},
      {-1e300, 0},
      // the low 16 bits on either side of the 32-bit range
      {-70000.4, -70000 + 65536},
      {2147483647.4, -1},
      {2147483648.0, 0},
      {-2147483648.6, -1},
      {4294967301.0, 5},
  };
  for (auto &c : cases) EXPECT_EQ(iround(c.fx), c.want) << c.fx;
}

TEST(Irand, StaysInRange) {
  EXPECT_EQ(irand(-1, 0), 0);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(irand(3, 3), 3);
  bool seen[7] = {};
  // With even draws, 2000 of them miss one of seven values with a negligible chance, so the check
  // below does not fail at random.
  for (int i = 0; i < 2000; ++i) {
    int v = irand(0, 6);
    // ASSERT, not EXPECT: a value out of range must stop the test before it indexes seen.
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 6);
    seen[v] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s);
  EXPECT_EQ(irand(5, 2), 5);  // an empty range gives its low end
}

TEST(Timehed, CtimeFormWithoutLineFeed) {
  char *t = timehed();
  // The text lives in the shared timbuf, so a caller who needs to keep it must copy it.
  EXPECT_EQ(t, timbuf);
  // ctime's form, "Www Mmm dd hh:mm:ss yyyy", is 24 characters without its line feed.
  ASSERT_EQ(std::string(t).size(), 24u);
  EXPECT_EQ(t[3], ' ');
  EXPECT_EQ(t[13], ':');
  EXPECT_EQ(t[16], ':');
}

TEST_F(Input, RedlinReadsALineOrAborts) {
  keys("ab\bc\r");
  char line[20];
  redlin(line, sizeof line);
  EXPECT_STREQ(line, "ac");
  for (const char *k : {"x", "x\x03"}) {  // ended input, Ctrl-C
    EXPECT_EXIT(
        {
          con_reset(SCR_PLAIN, 2);
          keys(k);
          redlin(line, sizeof line);
        },
        ExitedWithCode(2), " Program aborted ");
  }
}
