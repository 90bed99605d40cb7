// The text screen model: cells, cursor, window, attributes, scrolling, and
// standard output reaching it as DOS text-mode output.
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

#include "conio.h"
#include "screen.h"

namespace {
class Model : public ::testing::Test {
 protected:
  void SetUp() override { con_reset(SCR_CAPTURE); }
  static std::string row_text(int row, int from = 1, int to = SCR_COLS) {
    std::string s;
    for (int c = from; c <= to; ++c) s += static_cast<char>(scr_getcell(c, row).ch);
    return s;
  }
};

TEST_F(Model, StartsBlankWithCursorAtBottomLeft) {
  EXPECT_EQ(scr_col(), 1);
  EXPECT_EQ(scr_row(), 25);
  EXPECT_EQ(scr_attr(), 0x07);
  EXPECT_EQ(scr_getcell(40, 12).ch, ' ');
  EXPECT_EQ(scr_getcell(40, 12).attr, 0x07);
}

TEST_F(Model, BareLineFeedKeepsColumnAndScrollsOnBottomRow) {
  // "ab" leaves the cursor at column 3; the line feed scrolls it up to row 24 and "cd" goes on at
  // columns 3 and 4.
  cprintf("ab\ncd");
  EXPECT_EQ(row_text(24, 1, 4), "ab  ");
  EXPECT_EQ(row_text(25, 1, 5), "  cd ");
  EXPECT_EQ(scr_col(), 5);
  EXPECT_EQ(scr_row(), 25);
}

TEST_F(Model, StandardOutputLineEndIsCrLf) {
  printf("x\ny");
  EXPECT_EQ(row_text(24, 1, 2), "x ");
  EXPECT_EQ(row_text(25, 1, 2), "y ");
  EXPECT_EQ(scr_col(), 2);
}

TEST_F(Model, StandardOutputAndConsoleInterleaveInProgramOrder) {
  // Nothing flushes stdout here, so its text has to reach the model before the next console call
  // or the letters would change order.
  printf("a");
  cprintf("b");
  putchar('c');
  cputs("d");
  fputs("e", stdout);
  EXPECT_EQ(row_text(25, 1, 6), "abcde ");
  EXPECT_EQ(scr_captured(), "abcde");
}

TEST_F(Model, BackspaceStopsAtWindowEdgeAndBellIsIgnored) {
  // Two backspaces return to column 1, X replaces a, three more stop at column 1, and Y replaces
  // X.
  cprintf("ab\b\bX\b\b\b\aY");
  EXPECT_EQ(row_text(25, 1, 3), "Yb ");
  EXPECT_EQ(scr_col(), 2);
}

TEST_F(Model, TabAdvancesToNextMultipleOfEight) {
  // Stops lie at columns 1, 9, 17 and 25: c lands on 9, then two tabs go from 10 to 17 and 25.
  cprintf("ab\tc\t\td");
  EXPECT_EQ(scr_getcell(9, 25).ch, 'c');
  EXPECT_EQ(scr_getcell(25, 25).ch, 'd');
}

TEST_F(Model, WindowWrapsScrollsAndClearsInsideItself) {
  gotoxy(1, 1);
  cprintf("%s", std::string(80, '#').c_str());  // row 1 all '#', outside the window
  gotoxy(1, 9);
  cprintf("%s", std::string(80, '=').c_str());
  // From here wherex, wherey and gotoxy count from the window's corner, while scr_getcell, scr_col
  // and scr_row keep screen coordinates.
  window(10, 5, 20, 7);
  EXPECT_EQ(wherex(), 1);
  EXPECT_EQ(wherey(), 1);
  cprintf("0123456789AB");  // 11 columns wide: "B" wraps
  EXPECT_EQ(row_text(5, 10, 20), "0123456789A");
  EXPECT_EQ(scr_getcell(10, 6).ch, 'B');
  EXPECT_EQ(wherex(), 2);
  EXPECT_EQ(wherey(), 2);
  cprintf("\r\nrow3\r\nrow4");  // the second line feed scrolls the window
  EXPECT_EQ(row_text(5, 10, 20), "B          ");
  EXPECT_EQ(row_text(6, 10, 14), "row3 ");
  EXPECT_EQ(row_text(7, 10, 14), "row4 ");
  EXPECT_EQ(row_text(1), std::string(80, '#'));
  EXPECT_EQ(scr_getcell(9, 5).ch, ' ');
  EXPECT_EQ(scr_getcell(21, 7).ch, ' ');
  gotoxy(12, 1);  // outside the window: ignored
  EXPECT_EQ(wherex(), 5);
  gotoxy(3, 1);
  textattr(0x1F);
  // Window column 3 is screen column 12, so cells 12 to 20 take the new attribute and B at 10
  // stays.
  clreol();
  EXPECT_EQ(row_text(5, 10, 20), "B          ");
  EXPECT_EQ(scr_getcell(12, 5).attr, 0x1F);
  EXPECT_EQ(scr_getcell(20, 5).attr, 0x1F);
  EXPECT_EQ(scr_getcell(11, 5).attr, 0x07);
  EXPECT_EQ(scr_getcell(21, 5).attr, 0x07);
  clrscr();
  EXPECT_EQ(row_text(7, 10, 20), std::string(11, ' '));
  EXPECT_EQ(scr_getcell(20, 7).attr, 0x1F);
  EXPECT_EQ(row_text(9), std::string(80, '='));
  EXPECT_EQ(scr_col(), 10);
  EXPECT_EQ(scr_row(), 5);
}

TEST_F(Model, WindowOffTheScreenIsIgnored) {
  // The first call's right edge exceeds 80, the second's lies left of its left edge; neither may
  // change the window even partly.
  window(5, 5, 90, 10);
  window(10, 5, 9, 10);
  int l, t, r, b;
  scr_getwindow(&l, &t, &r, &b);
  EXPECT_EQ(l, 1);
  EXPECT_EQ(r, 80);
  EXPECT_EQ(b, 25);
}

TEST_F(Model, TextWrittenOnLastCellScrollsTheScreen) {
  gotoxy(80, 25);
  cprintf("Z");
  EXPECT_EQ(scr_getcell(80, 24).ch, 'Z');
  EXPECT_EQ(scr_col(), 1);
  EXPECT_EQ(scr_row(), 25);
}

TEST_F(Model, AttributeCallsComposeAsOnThePc) {
  struct {
    void (*op)();
    int want;
  } steps[] = {
      {[] { textattr(0x1F); }, 0x1F},     {[] { textcolor(14); }, 0x1E},
      {[] { textbackground(4); }, 0x4E},  {[] { textcolor(2 + 128); }, 0xC2},
      {[] { textbackground(15); }, 0xF2}, {[] { normvideo(); }, 0x07},
  };
  // The steps build on each other, so their order matters: 2 + 128 sets the blink bit, giving
  // 0xC2, and background 15 keeps only its low three bits, giving 0xF2.
  for (auto &s : steps) {
    s.op();
    EXPECT_EQ(scr_attr(), s.want);
  }
  textattr(0x70);
  cprintf("r");
  EXPECT_EQ(scr_getcell(1, 25).attr, 0x70);
}

TEST_F(Model, PutcellRewritesInPlaceWithoutMovingTheCursor) {
  gotoxy(3, 4);
  scr_putcell(70, 2, 0xC4, 0x4F);
  scr_putcell(81, 2, 'x', 0x07);  // off the screen: ignored
  EXPECT_EQ(scr_getcell(70, 2).ch, 0xC4);
  EXPECT_EQ(scr_getcell(70, 2).attr, 0x4F);
  EXPECT_EQ(scr_col(), 3);
  EXPECT_EQ(scr_row(), 4);
  EXPECT_EQ(scr_captured(), "");
}
}  // namespace
