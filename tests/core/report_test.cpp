// Fatal and highlighted reports, status messages and pauses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "conio.h"
#include "core.h"
#include "coregfx.h"
#include "gfx.h"
#include "gfx_sys.h"
#include "keys.h"
#include "screen.h"

using testing::ExitedWithCode;

namespace {
int reversed_cells() {
  int n = 0;
  for (int r = 1; r <= SCR_ROWS; ++r)
    for (int c = 1; c <= SCR_COLS; ++c) n += scr_getcell(c, r).attr == 0x70;
  return n;
}
// At exit, tell the parent how many cells a fatal report left reversed.
void tell_reversed() {
  scr_flush();  // the report itself stands before the count
  fprintf(stderr, "[reversed=%d]", reversed_cells());
}
void tell_graphics() {
  scr_flush();
  fprintf(stderr, "[graphics=%d]", getgraphmode());
}
void start_fatal() {
  con_reset(SCR_PLAIN, 2);
  atexit(tell_reversed);
}
std::string text_of(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}
std::string row_text(int row) {
  std::string s;
  for (int c = 1; c <= SCR_COLS; ++c) s += static_cast<char>(scr_getcell(c, row).ch);
  return s;
}
}  // namespace

class Report : public testing::Test {
 protected:
  void SetUp() override { con_reset(SCR_CAPTURE); }
  void TearDown() override { key_reset(); }
};

TEST(Revsattr, SwapsColoursKeepsIntensityAndBlink) {
  struct {
    int in, out;
  } cases[] = {{0x07, 0x70}, {0x1F, 0x79}, {0x70, 0x07}, {0x8F, 0xF8}, {0x00, 0x00}};
  for (auto &c : cases) EXPECT_EQ(revsattr(c.in), c.out) << std::hex << c.in;
}

TEST_F(Report, RsayHighlightsExactlyTheTextAndItsBlanks) {
  rsay("Warning");
  EXPECT_EQ(scr_captured(), "\n Warning \n\n");
  // The closing line breaks scrolled the text up two rows.
  EXPECT_EQ(row_text(23).substr(0, 10), " Warning  ");
  for (int c = 1; c <= 9; ++c) EXPECT_EQ(scr_getcell(c, 23).attr, 0x70) << c;
  EXPECT_EQ(scr_getcell(10, 23).attr, 0x07);
  EXPECT_EQ(reversed_cells(), 9);
  EXPECT_EQ(wherex(), 1);
}

TEST_F(Report, RsayHighlightsAUtf8NameByItsCells) {
  setenv("LC_ALL", "C.UTF-8", 1);
  con_reset(SCR_CAPTURE);
  unsetenv("LC_ALL");
  rsay("No previous tour history found for %s", "CAF\xC3\x89.MAT");
  EXPECT_EQ(reversed_cells(),
            static_cast<int>(strlen("No previous tour history found for CAFE.MAT")) + 2);
}

TEST_F(Report, RsayLeadingLineFeedGivesOneMoreBreak) {
  rsay("\nWarning\n");
  EXPECT_EQ(scr_captured(), "\n\n Warning \n\n");
  EXPECT_EQ(reversed_cells(), 9);
}

TEST_F(Report, RsayLengthRule) {
  rsay("%s", text_of(78).c_str());  // 80 cells: the whole row
  EXPECT_EQ(reversed_cells(), 80);
  con_reset(SCR_CAPTURE);
  rsay("%s", text_of(79).c_str());
  EXPECT_EQ(reversed_cells(), 0);
  EXPECT_EQ(scr_captured(), "\n" + text_of(79) + "\n");
  con_reset(SCR_CAPTURE);
  rsay("%s", text_of(150).c_str());  // cut to the 99-character bound
  EXPECT_EQ(scr_captured(), "\n" + text_of(99) + "\n");
}

TEST_F(Report, HighlightStartsAtTheCursorColumnForError) {
  // error reverses from where its text begins: after "\r\n" that is column 1,
  // whatever was on the line before.
  EXPECT_EXIT(
      {
        start_fatal();
        printf("partial line");
        error("abc\n");
      },
      ExitedWithCode(2), "^partial line\n abc \n\n\\[reversed=5\\]$");
}

TEST_F(Report, ErrorDropsOnlyOneLineFeed) {
  EXPECT_EXIT(
      {
        start_fatal();
        error("abc\n\n");
      },
      ExitedWithCode(2), "^\n abc\n \n\n");
}

TEST_F(Report, ErrorLengthRule) {
  std::string t78 = text_of(78), t79 = text_of(79);
  EXPECT_EXIT(
      {
        start_fatal();
        error("%s", t78.c_str());
      },
      ExitedWithCode(2), "^\n " + t78 + " \n\n\\[reversed=80\\]$");
  EXPECT_EXIT(
      {
        start_fatal();
        error("%s", t79.c_str());
      },
      ExitedWithCode(2), "^\n\n" + t79 + "\n\\[reversed=0\\]$");
  // A 78-character text with its line feed counts as 79.
  EXPECT_EXIT(
      {
        start_fatal();
        error("%s\n", t78.c_str());
      },
      ExitedWithCode(2), "\\[reversed=0\\]$");
}

TEST_F(Report, ErrorgHighlightsEvenAFullLine) {
  std::string t79 = text_of(79);
  // 81 cells: the text's row and the first cell of the next.
  EXPECT_EXIT(
      {
        start_fatal();
        errorg("%s\n", t79.c_str());
      },
      ExitedWithCode(2), "^\n " + t79 + " \n\n\\[reversed=81\\]$");
  EXPECT_EXIT(
      {
        start_fatal();
        errorg("%s", text_of(120).c_str());
      },
      ExitedWithCode(2), "^\n " + t79 + " \n\n");
}

TEST_F(Report, MessageInTextModeNeverWaits) {
  key_script("x", 1);
  EXPECT_EQ(message("Press a key", 1), 0);
  EXPECT_EQ(message("", 0), 0);
  EXPECT_EQ(message("Done", 1), 0);  // no pause, so no "--More--"
  EXPECT_EQ(getch(), 'x');           // the key is still there
  EXPECT_EQ(scr_captured(), "Press a key\n\nDone\n");
  scr_capture_clear();
  std::string longmsg = text_of(109);
  message(longmsg.c_str(), 1);
  EXPECT_EQ(scr_captured(), text_of(79) + "\n");
}

TEST_F(Report, BalkPausesOnTheBottomRow) {
  key_script(" ", 1);
  printf("one\n");
  EXPECT_EQ(balk(), ' ');
  printf("two\n");
  EXPECT_EQ(scr_captured(), "one\n\n--More--\ntwo\n");
}

TEST_F(Report, BalkCtrlCEndsWithStatus0) {
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        key_script("\x03", 1);
        balk();
      },
      ExitedWithCode(0), "--More--");
}

// A batch run: the pauses read no key (the script's key stays unread) and
// show no "--More--".
TEST_F(Report, NopauseBalkOnlyEndsTheLine) {
  key_script("k", 1);
  nopause = 1;
  printf("one");
  EXPECT_EQ(balk(), 0);
  printf("two\n");
  nopause = 0;
  EXPECT_EQ(scr_captured(), "one\ntwo\n");
  EXPECT_EQ(getch(), 'k');
}

TEST_F(Report, GracefulEndsOnlyForNonZero) {
  graceful(0);
  EXPECT_EXIT(graceful(1), ExitedWithCode(1), "");
  EXPECT_EXIT(graceful(2), ExitedWithCode(2), "");
}

// The message line and the exits from graphics, on the headless screen.
class OnGraphics : public testing::Test {
 protected:
  void SetUp() override {
    con_reset(SCR_CAPTURE);
    vidinit();
    ASSERT_NE(getgraphmode(), -1);
    scr_capture_clear();
  }
  void TearDown() override {
    if (getgraphmode() != -1) closegraph();
    key_reset();
  }
  // Any lit pixel on the message line.
  static bool line_lit() {
    for (int y = maxy - 10; y <= maxy; ++y)
      for (int x = 0; x <= maxx; ++x)
        if (getpixel(x, y) != 0) return true;
    return false;
  }
};

TEST_F(OnGraphics, MessageAddsMoreOnlyWithoutPressOrMore) {
  struct {
    const char *msg;
    std::string shown;
  } cases[] = {
      {"Press a key", "Press a key"},
      {"Furthermore, this", "Furthermore, this"},
      {"PRESSING on", "PRESSING on"},
      {"Done", "Done  --More--"},
  };
  for (auto &c : cases) {
    scr_capture_clear();
    key_script("k", 1);
    EXPECT_EQ(message(c.msg, 1), 'k');
    EXPECT_EQ(scr_captured(), c.shown + "\n");
    EXPECT_FALSE(line_lit()) << "the message line is cleared after the pause";
  }
}

TEST_F(OnGraphics, BalkPausesOnTheMessageLine) {
  // A "--More--" met while the map is drawn (the mapper's zero distance)
  // shows where the user looks, on the message line, not on the text screen
  // hidden behind the graphics.
  static int lit_at_wait;
  static std::string row25_at_wait;
  gfx_active->present = [] {
    lit_at_wait = 0;
    for (int y = maxy - 10; y <= maxy; ++y)
      for (int x = 0; x <= maxx; ++x) lit_at_wait += getpixel(x, y) != 0;
    row25_at_wait = row_text(25);
  };
  key_script(" ", 1);
  EXPECT_EQ(balk(), ' ');
  gfx_active->present = nullptr;
  EXPECT_EQ(row25_at_wait.find("--More--"), std::string::npos);
  EXPECT_FALSE(line_lit()) << "the message line is cleared after the key";
  EXPECT_EQ(scr_captured(), "--More--\n");  // the headless echo of the message line
  setcolor(15);
  outtextxy(0, maxy - 10, "--More--");
  int lit = 0;
  for (int y = maxy - 10; y <= maxy; ++y)
    for (int x = 0; x <= maxx; ++x) lit += getpixel(x, y) != 0;
  EXPECT_GT(lit, 0);
  EXPECT_EQ(lit_at_wait, lit) << "the text shown while waiting";
  // Ctrl-C there ends the program with status 0, as at every "--More--".
  EXPECT_EXIT(
      {
        key_script("\x03", 1);
        balk();
      },
      ExitedWithCode(0), "");
}

TEST_F(OnGraphics, MessageWithoutPauseStaysAndCuts) {
  EXPECT_EQ(message("Placing city 7", 0), 0);
  EXPECT_TRUE(line_lit());
  EXPECT_EQ(scr_captured(), "Placing city 7\n");
  scr_capture_clear();
  std::string t75(75, 'm');
  key_script(" ", 1);
  message(t75.c_str(), 1);  // the cut leaves "  --" of the "  --More--"
  EXPECT_EQ(scr_captured(), t75 + "  --\n");
  scr_capture_clear();
  message("", 0);  // an empty text only clears the line
  EXPECT_FALSE(line_lit());
  EXPECT_EQ(scr_captured(), "");
}

TEST_F(OnGraphics, NopauseMessageAndBalkNeitherWaitNorAddMore) {
  key_script("k", 1);
  nopause = 1;
  EXPECT_EQ(message("Done", 1), 0);
  EXPECT_EQ(balk(), 0);
  nopause = 0;
  EXPECT_TRUE(line_lit()) << "the line stays, as without a pause";
  EXPECT_EQ(scr_captured(), "Done\n");
  EXPECT_EQ(getch(), 'k');
}

TEST_F(OnGraphics, CtrlCAtAMessagePauseEndsWithStatus1) {
  EXPECT_EXIT(
      {
        key_script("\x03", 1);
        message("Ready", 1);
      },
      ExitedWithCode(1), "");
}

TEST_F(OnGraphics, ErrorgLeavesGraphicsFirst) {
  std::string t79 = text_of(79);
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        atexit(tell_reversed);
        atexit(tell_graphics);  // runs first
        errorg("%s", t79.c_str());
      },
      ExitedWithCode(2), "^\n " + t79 + " \n\n\\[graphics=-1\\]\\[reversed=81\\]$");
}

TEST_F(OnGraphics, GracefulZeroLeavesGraphicsAndReturns) {
  window(10, 10, 20, 20);
  textattr(0x1E);
  graceful(0);
  EXPECT_EQ(getgraphmode(), -1);
  int l, t, r, b;
  scr_getwindow(&l, &t, &r, &b);
  EXPECT_EQ(l, 1);
  EXPECT_EQ(t, 1);
  EXPECT_EQ(r, 80);
  EXPECT_EQ(b, 25);
  EXPECT_EQ(scr_attr(), 0x0F);  // white on black
}

TEST_F(OnGraphics, RedstrgReadsALine) {
  struct {
    std::string keys;
    std::string want;
  } cases[] = {
      {"ab\bc\r", "ac"},
      {"\b\bx\r", "x"},
      {std::string("1\0K2\r", 5), "12"},  // an extended key is no character
      {"\r", ""},
  };
  for (auto &c : cases) {
    key_script(c.keys.data(), c.keys.size());
    char str[80] = "junk";
    redstrg(10, 10, "Name: ", str);
    EXPECT_EQ(std::string(str), c.want);
  }
  std::string many(100, 'q');
  many += "\r";
  key_script(many.data(), many.size());
  char str[80];
  redstrg(0, 0, "Name: ", str);
  EXPECT_EQ(std::string(str), std::string(REDSTRGMAX - 6, 'q'));
}

TEST_F(OnGraphics, RedstrgEscOrCtrlCEndsWithStatus1) {
  for (const char *k : {"ab\x1b", "\x03"}) {
    EXPECT_EXIT(
        {
          key_script(k, strlen(k));
          char str[80];
          redstrg(0, 0, "File: ", str);
        },
        ExitedWithCode(1), "");
  }
}
