// Fatal and highlighted reports, status messages and pauses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "conio.h"
#include "core.h"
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
void tell_reversed() { fprintf(stderr, "[reversed=%d]", reversed_cells()); }
void start_fatal() {
  scr_reset(SCR_PLAIN, 2);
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
  void SetUp() override { scr_reset(SCR_CAPTURE); }
  void TearDown() override { key_reset(); }
};

TEST(Revsattr, SwapsColoursKeepsIntensityAndBlink) {
  struct { int in, out; } cases[] = {{0x07, 0x70}, {0x1F, 0x79}, {0x70, 0x07}, {0x8F, 0xF8}, {0x00, 0x00}};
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

TEST_F(Report, RsayLeadingLineFeedGivesOneMoreBreak) {
  rsay("\nWarning\n");
  EXPECT_EQ(scr_captured(), "\n\n Warning \n\n");
  EXPECT_EQ(reversed_cells(), 9);
}

TEST_F(Report, RsayLengthRule) {
  rsay("%s", text_of(78).c_str());          // 80 cells: the whole row
  EXPECT_EQ(reversed_cells(), 80);
  scr_reset(SCR_CAPTURE);
  rsay("%s", text_of(79).c_str());
  EXPECT_EQ(reversed_cells(), 0);
  EXPECT_EQ(scr_captured(), "\n" + text_of(79) + "\n");
  scr_reset(SCR_CAPTURE);
  rsay("%s", text_of(150).c_str());         // cut to the 99-character bound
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
  EXPECT_EQ(getch(), 'x');                 // the key is still there
  EXPECT_EQ(scr_captured(), "Press a key\n\n");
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
        scr_reset(SCR_PLAIN, 2);
        key_script("\x03", 1);
        balk();
      },
      ExitedWithCode(0), "--More--");
}

TEST_F(Report, GracefulEndsOnlyForNonZero) {
  graceful(0);
  EXPECT_EXIT(graceful(1), ExitedWithCode(1), "");
  EXPECT_EXIT(graceful(2), ExitedWithCode(2), "");
}
