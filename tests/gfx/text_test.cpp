// Text in the two built-in fonts: widths, heights, placement, justification.
#include <climits>
#include <cstring>
#include <string>

#include "gfxfix.h"

using Text = Screen;

namespace {
// The edges start inside out, so the first lit pixel sets all four. On a blank screen n is 0 and
// the edges stay at the int limits, so check n before trusting them.
struct box {
  int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN, n = 0;
};
// Takes in every pixel that is not colour 0, whoever drew it, so the screen must be cleared
// between measurements.
box lit_box() {
  box k;
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x)
      if (canvas.pix[y][x]) {
        k.l = std::min(k.l, x), k.r = std::max(k.r, x);
        k.t = std::min(k.t, y), k.b = std::max(k.b, y), ++k.n;
      }
  return k;
}
}  // namespace

TEST_F(Text, BitmapLettersAreEightByEightTimesTheSize) {
  EXPECT_EQ(textwidth("A"), 8);
  EXPECT_EQ(textheight("A"), 8);
  // Width is 8 times the size for each character: 17 characters at size 1 give 136, and two at
  // size 3 give 48.
  EXPECT_EQ(textwidth("City 12, 3 of 400"), 8 * 17);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 3);
  EXPECT_EQ(textwidth("AB"), 48);
  EXPECT_EQ(textheight("AB"), 24);
  EXPECT_EQ(textwidth(""), 0);
}

TEST_F(Text, EveryPrintableLetterIsDrawnInsideItsCellAndDiffers) {
  std::string seen[127];
  // The space, 32, is left out because it lights no pixel and would fail the check below.
  for (int ch = 33; ch <= 126; ++ch) {
    cleardevice();
    char s[2] = {static_cast<char>(ch), 0};
    outtextxy(100, 100, s);
    box k = lit_box();
    ASSERT_GT(k.n, 0) << "'" << s << "'";
    EXPECT_GE(k.l, 100);
    EXPECT_LE(k.r, 107);
    EXPECT_GE(k.t, 100);
    EXPECT_LE(k.b, 107);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) seen[ch] += canvas.pix[100 + y][100 + x] ? '#' : '.';
    // Each letter's 8 x 8 cell is kept as 64 signs and compared with all letters before it, so
    // every pair is compared once.
    for (int o = 33; o < ch; ++o)
      EXPECT_NE(seen[o], seen[ch]) << static_cast<char>(o) << " and " << s;
  }
}

TEST_F(Text, BiggerSizeScalesEachDot) {
  outtextxy(0, 0, "W");
  std::string small;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) small += canvas.pix[y][x] ? '#' : '.';
  cleardevice();
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
  outtextxy(0, 0, "W");
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(canvas.pix[y][x] ? '#' : '.', small[(y / 2) * 8 + x / 2]) << x << "," << y;
}

TEST_F(Text, TextChangesOnlyItsOwnPixelsInTheDrawingColour) {
  setfillstyle(SOLID_FILL, 1);
  fillellipse(20, 4, 30, 10);
  int before = count(1) + count(15);
  setcolor(4);
  outtextxy(0, 0, "Hi");
  EXPECT_GT(count(4), 0);
  // The text cells, columns 0 to 15 and rows 0 to 7, lie wholly on the ellipse, so each letter
  // pixel replaces one of colour 1 or 15. A painted text background would lower the sum.
  EXPECT_EQ(count(1) + count(15) + count(4), before);
  setcolor(0);  // drawn again in black: wiped
  outtextxy(0, 0, "Hi");
  EXPECT_EQ(count(4), 0);
}

TEST_F(Text, OuttextMovesThePositionOnlyWhenLeftJustified) {
  moveto(10, 20);
  outtext("abc");
  // Three letters of 8 move x from 10 to 34. Centred text and outtextxy must then leave it there.
  EXPECT_EQ(getx(), 34);
  EXPECT_EQ(gety(), 20);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  outtext("abc");
  EXPECT_EQ(getx(), 34);
  settextjustify(LEFT_TEXT, TOP_TEXT);
  outtextxy(200, 200, "abc");
  EXPECT_EQ(getx(), 34);
}

TEST_F(Text, JustificationPlacesTheTextAroundThePoint) {
  // MM is 16 wide and 8 high. Centring takes off half, giving 292 and 196. Right and bottom put
  // the last pixel on the point itself, so they take off 15 and 7, giving 285 and 193.
  struct {
    int h, v, l, t;
  } cases[] = {{LEFT_TEXT, TOP_TEXT, 300, 200},
               {CENTER_TEXT, TOP_TEXT, 292, 200},
               {RIGHT_TEXT, TOP_TEXT, 285, 200},
               {LEFT_TEXT, BOTTOM_TEXT, 300, 193},
               {LEFT_TEXT, CENTER_TEXT, 300, 196}};
  for (auto c : cases) {
    cleardevice();
    settextjustify(c.h, c.v);
    outtextxy(300, 200, "MM");  // M fills its cell's left and top
    box k = lit_box();
    EXPECT_EQ(k.l, c.l) << c.h << "/" << c.v;
    EXPECT_EQ(k.t, c.t) << c.h << "/" << c.v;
  }
  settextjustify(3, TOP_TEXT);
  EXPECT_EQ(graphresult(), grError);
}

TEST_F(Text, VerticalTextRunsUpwards) {
  settextstyle(DEFAULT_FONT, VERT_DIR, 1);
  settextjustify(LEFT_TEXT, BOTTOM_TEXT);
  outtextxy(100, 300, "MMM");
  box k = lit_box();
  EXPECT_EQ(k.b, 300);
  EXPECT_GE(k.t, 300 - 23);
  // Three letters fill rows 277 to 300, the last one in 277 to 284, so its top must lie above row
  // 284.
  EXPECT_LT(k.t, 300 - 16);
  EXPECT_GE(k.l, 100);
  EXPECT_LE(k.r, 107);
}

TEST_F(Text, SmallFontIsStrokedAndProportional) {
  settextstyle(SMALL_FONT, HORIZ_DIR, 4);
  EXPECT_EQ(graphresult(), grOk);
  int wi = textwidth("i"), ww = textwidth("W"), wa = textwidth("A");
  EXPECT_GT(wa, 0);
  EXPECT_LT(wi, ww);
  // Widths simply add up, with no closer spacing between particular letters.
  EXPECT_EQ(textwidth("AAAA"), 4 * wa);
  int h4 = textheight("A"), w4 = textwidth("Boston");
  settextstyle(SMALL_FONT, HORIZ_DIR, 8);
  // Size 8 is twice size 4, with one pixel allowed for rounding.
  EXPECT_NEAR(textwidth("Boston"), 2 * w4, 1);
  EXPECT_NEAR(textheight("A"), 2 * h4, 1);
  settextstyle(SMALL_FONT, HORIZ_DIR, 4);
  outtextxy(50, 50, "Boston");
  box k = lit_box();
  ASSERT_GT(k.n, 20);
  EXPECT_GE(k.l, 50);
  EXPECT_LE(k.r, 50 + textwidth("Boston"));
  EXPECT_GE(k.t, 50);
  EXPECT_LE(k.b, 50 + textheight("Boston"));
  EXPECT_LT(textwidth("Boston"), 8 * 6);  // smaller than the bitmap font
}

TEST_F(Text, UnknownFontFallsBackToTheBitmapFont) {
  settextstyle(3, HORIZ_DIR, 1);
  EXPECT_EQ(graphresult(), grFontNotFound);
  // The error is reported, but text stays usable at the bitmap font's width of 8.
  EXPECT_EQ(textwidth("A"), 8);
  settextstyle(DEFAULT_FONT, 7, 1);
  EXPECT_EQ(graphresult(), grError);
}

TEST_F(Text, TextFarOffTheScreenDrawsNothing) {
  // A title wider than the screen centred with unsigned arithmetic lands
  // near the top of the int range.
  unsigned x = static_cast<unsigned>(getmaxx() - 100 * textwidth("A")) / 2;
  // 639 - 800 is -161, which as a 32-bit unsigned number halves to 2147483567, just 80 below
  // INT_MAX. Ten letters of 8 reach the limit, so adding up positions in an int would overflow.
  outtextxy(static_cast<int>(x), 469, std::string(100, 'A').c_str());
  settextstyle(SMALL_FONT, VERT_DIR, 10);
  // The same check for stroked, vertical text, with both coordinates at opposite ends of the int
  // range.
  outtextxy(INT_MIN, INT_MAX, "far away");
  EXPECT_EQ(lit(), 0);
}
