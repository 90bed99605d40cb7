// Lines, rectangles, ellipses, flood fill, viewports and clearing on the
// screen model.
#include <climits>
#include <cstdlib>

#include "gfxfix.h"

using Draw = Screen;

// The longer of the two spans sets the pixel count, both ends included: from (100,20) to (30,50)
// the spans are 70 and 30, so 71 pixels. The case (7,7) to itself must still give 1.
TEST_F(Draw, LinesCoverBothEndPointsWithOnePixelPerStep) {
  struct {
    int x1, y1, x2, y2;
  } cases[] = {{10, 10, 60, 10},     {10, 10, 10, 70}, {5, 5, 45, 45},  {100, 20, 30, 50},
               {300, 400, 310, 200}, {7, 7, 7, 7},     {639, 479, 0, 0}};
  for (auto c : cases) {
    // Both counts below cover the whole screen, so the previous case's line has to go first.
    cleardevice();
    setcolor(12);
    line(c.x1, c.y1, c.x2, c.y2);
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    EXPECT_EQ(at(c.x1, c.y1), 12);
    EXPECT_EQ(at(c.x2, c.y2), 12);
    int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1;
    EXPECT_EQ(count(12), steps);
    // The same total for all lit pixels shows that nothing was drawn in another colour.
    EXPECT_EQ(lit(), steps);
  }
}

// Drawing that nobody looks at leaves every pixel as it was, and moves the
// current position all the same; drawing draws again once it is seen.
TEST_F(Draw, UnseenDrawingLeavesThePixels) {
  setcolor(4);
  rectangle(10, 10, 50, 40);
  const int before = count(4);
  ASSERT_GT(before, 0);
  gfx_unseen(1);
  setcolor(12);
  setfillstyle(SOLID_FILL, 12);
  line(0, 0, 639, 479);
  rectangle(100, 100, 200, 150);
  floodfill(30, 25, 4);
  fillellipse(400, 100, 20, 10);
  outtextxy(5, 200, "unseen");
  putpixel(7, 7, 12);
  moveto(1, 1);
  lineto(90, 60);
  EXPECT_EQ(getx(), 90);
  cleardevice();
  EXPECT_EQ(count(4), before);
  EXPECT_EQ(lit(), before);
  gfx_unseen(0);
  line(0, 0, 9, 0);
  EXPECT_EQ(count(12), 10);
}

TEST_F(Draw, LinetoDrawsFromTheCurrentPositionAndMovesIt) {
  moveto(20, 30);
  lineto(40, 30);
  lineto(40, 50);
  EXPECT_EQ(getx(), 40);
  EXPECT_EQ(gety(), 50);
  // Columns 20 to 40 give 21 pixels. The second stroke also has 21, but shares the corner (40,30)
  // with the first and so adds 20.
  EXPECT_EQ(count(15), 21 + 20);
  line(0, 0, 5, 5);  // line leaves the position alone
  EXPECT_EQ(getx(), 40);
}

TEST_F(Draw, RectangleIsAnOutline) {
  setcolor(3);
  rectangle(9, 19, 11, 21);  // a city's 3 x 3 mark
  EXPECT_EQ(count(3), 8);
  EXPECT_EQ(at(10, 20), 0);
  EXPECT_EQ(at(9, 19), 3);
  EXPECT_EQ(at(11, 21), 3);
}

TEST_F(Draw, ClippingViewportKeepsDrawingInside) {
  setviewport(100, 100, 199, 149, 1);
  // Coordinates count from the viewport's corner, so y 10 is screen row 110, and of x -50 to 300
  // just 0 to 99 remain, which are screen columns 100 to 199.
  line(-50, 10, 300, 10);
  // All four sides lie outside the viewport, so the total of colour 15 must stay at the line's
  // 100.
  rectangle(-10, -10, 500, 500);
  putpixel(150, 0, 2);  // right of the viewport
  EXPECT_EQ(count(15, 100, 110, 199, 110), 100);
  EXPECT_EQ(count(15), 100);
  EXPECT_EQ(count(2), 0);
  putpixel(0, 0, 2);  // viewport-relative
  EXPECT_EQ(at(100, 100), 2);
  EXPECT_EQ(getpixel(0, 0), 2);
}

TEST_F(Draw, UnclippedViewportStillStopsAtTheScreen) {
  setviewport(600, 400, 639, 479, 0);
  line(0, 0, 100, 0);  // 40 pixels on screen, the rest beyond
  EXPECT_EQ(count(15), 40);
  line(-700, 10, -500, 10);  // left of the viewport, on the screen
  // Viewport x -700 to -500 is screen x -100 to 100, of which 0 to 100 can be seen, 101 pixels.
  // Without clipping, the viewport's left edge at 600 must not cut it.
  EXPECT_EQ(count(15, 0, 410, 100, 410), 101);
  EXPECT_EQ(getpixel(100, 100), 0);  // off the screen reads 0
}

TEST_F(Draw, WildCoordinatesDrawOnlyTheVisiblePart) {
  // The span of 4000000000 does not fit a 32-bit int, so the length cannot be worked out in plain
  // int arithmetic.
  line(-2000000000, 240, 2000000000, 240);
  EXPECT_EQ(count(15, 0, 240, 639, 240), 640);
  EXPECT_EQ(lit(), 640);
  cleardevice();
  line(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
  fillellipse(INT_MAX, 0, 5, 5);
  rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  floodfill(INT_MAX, INT_MAX, 15);
  setviewport(10, 10, 20, 20, 1);
  // Moving INT_MAX by the viewport's offset of 10 would overflow an int, and a wrapped result must
  // not bring the pixel back into view.
  putpixel(INT_MAX, INT_MAX, 3);
  EXPECT_EQ(getpixel(INT_MAX, INT_MIN), 0);
  EXPECT_EQ(count(3), 0);
}

TEST_F(Draw, BadViewportIsRefusedAndKept) {
  setviewport(10, 10, 20, 20, 1);
  // One bound is broken at a time on a 640 x 480 screen: left below 0, right past 639, bottom past
  // 479, and left greater than right.
  for (auto v : {viewporttype{-1, 0, 10, 10, 1}, viewporttype{0, 0, 640, 10, 1},
                 viewporttype{0, 0, 10, 480, 1}, viewporttype{20, 0, 10, 10, 1}}) {
    setviewport(v.left, v.top, v.right, v.bottom, v.clip);
    EXPECT_EQ(graphresult(), grError);
  }
  viewporttype vp;
  // A refused call must change no part of the settings, so the viewport set before the loop is
  // still in force.
  getviewsettings(&vp);
  EXPECT_EQ(vp.left, 10);
  EXPECT_EQ(vp.right, 20);
  EXPECT_EQ(vp.clip, 1);
}

TEST_F(Draw, FilledEllipseHasItsRimInTheDrawingColour) {
  setcolor(14);
  setfillstyle(SOLID_FILL, 4);
  // Radius 3 reaches exactly three pixels from the centre, so (53,60) is rim and (54,60) is still
  // background.
  fillellipse(50, 60, 3, 3);
  for (auto [x, y] : {std::pair{53, 60}, {47, 60}, {50, 57}, {50, 63}}) EXPECT_EQ(at(x, y), 14);
  EXPECT_EQ(at(54, 60), 0);
  EXPECT_EQ(at(50, 64), 0);
  EXPECT_EQ(at(50, 60), 4);
  EXPECT_EQ(at(51, 61), 4);
  // Left and right, top and bottom mirror each other.
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx) {
      EXPECT_EQ(at(50 + dx, 60 + dy), at(50 - dx, 60 + dy));
      EXPECT_EQ(at(50 + dx, 60 + dy), at(50 + dx, 60 - dy));
    }
  // The rim closes: every fill pixel's four neighbours are fill or rim.
  for (int y = 56; y <= 64; ++y)
    for (int x = 46; x <= 54; ++x)
      if (at(x, y) == 4) {
        for (auto [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}})
          EXPECT_NE(at(nx, ny), 0) << nx << "," << ny;
      }
}

TEST_F(Draw, BlackEllipseErasesTheSameEllipse) {
  setcolor(14);
  setfillstyle(SOLID_FILL, 15);
  fillellipse(200, 100, 3, 3);
  fillellipse(300, 100, 7, 2);
  // Without this check, a fillellipse that drew nothing would pass the final test for a blank
  // screen.
  ASSERT_GT(lit(), 0);
  setcolor(0);
  setfillstyle(SOLID_FILL, 0);
  fillellipse(200, 100, 3, 3);
  fillellipse(300, 100, -7, -2);  // negative radii: the same size
  EXPECT_EQ(lit(), 0);
}

TEST_F(Draw, FloodFillStopsAtTheBorderColour) {
  rectangle(10, 10, 30, 20);  // border in 15
  putpixel(15, 15, 4);        // not the border: filled over
  putpixel(50, 50, 9);        // outside: untouched
  setfillstyle(SOLID_FILL, 2);
  floodfill(20, 15, 15);
  // Inside the border lie columns 11 to 29 and rows 11 to 19, 19 x 9 = 171 pixels, with the stray
  // one at (15,15) among them.
  EXPECT_EQ(count(2), 19 * 9);
  EXPECT_EQ(count(2, 11, 11, 29, 19), 19 * 9);
  // Two full rows of 21 and two sides of 9 between them make 60, so the fill left the border
  // whole.
  EXPECT_EQ(count(15), 2 * 21 + 2 * 9);
  EXPECT_EQ(at(50, 50), 9);
}

TEST_F(Draw, FloodFillInTheBorderColourAndFromTheBorderItself) {
  rectangle(10, 10, 30, 20);
  setfillstyle(SOLID_FILL, 15);
  floodfill(20, 15, 15);  // fill colour = border colour
  // The outline and its inside together are 21 x 11 = 231 pixels. Filled pixels look like border
  // here, yet the fill must still reach every corner.
  EXPECT_EQ(count(15, 10, 10, 30, 20), 21 * 11);
  EXPECT_EQ(count(15), 21 * 11);
  setfillstyle(SOLID_FILL, 5);
  floodfill(10, 10, 15);  // seed on the border: nothing
  EXPECT_EQ(count(5), 0);
}

TEST_F(Draw, FloodFillIsBoundedByTheClippingViewport) {
  setviewport(100, 100, 149, 139, 1);
  setfillstyle(SOLID_FILL, 6);
  // No pixel has the border colour 15, so the viewport's edges alone stop the fill. The seed is
  // viewport-relative too, at (105,105) on the screen.
  floodfill(5, 5, 15);
  EXPECT_EQ(count(6), 50 * 40);
  EXPECT_EQ(count(6, 100, 100, 149, 139), 50 * 40);
}

TEST_F(Draw, FloodFillThroughAWholeScreenMaze) {
  // Walls every other column, open at alternate ends: one winding region.
  for (int x = 1; x < 640; x += 2) line(x, (x / 2) % 2 ? 0 : 1, x, (x / 2) % 2 ? 478 : 479);
  // Each of the 320 walls is 479 pixels long, 153280 in all, which leaves 153920 to fill. The
  // corridor is so long that a fill nesting one call per pixel would go very deep.
  int walls = count(15);
  setfillstyle(SOLID_FILL, 1);
  floodfill(0, 0, 15);
  EXPECT_EQ(count(1), 640 * 480 - walls);
}

TEST_F(Draw, WideDotFillIsSparseDotsOnBlack) {
  rectangle(0, 0, 65, 65);
  putpixel(20, 20, 7);  // overwritten: pattern gaps are colour 0
  setfillstyle(WIDE_DOT_FILL, 12);
  floodfill(1, 1, 15);
  int dots = count(12, 1, 1, 64, 64);
  // The inside is 64 x 64 = 4096 pixels, so the dots must number more than 64 and fewer than 512.
  EXPECT_GT(dots, 64 * 64 / 64);
  EXPECT_LT(dots, 64 * 64 / 8);
  EXPECT_EQ(count(0, 1, 1, 64, 64), 64 * 64 - dots);
  // Starting at 2 and ending at 63 keeps the neighbours within 1 to 64, off the border, whose 15
  // would spoil the sum.
  for (int y = 2; y < 64; ++y)  // no two dots touch
    for (int x = 2; x < 64; ++x)
      if (at(x, y) == 12) {
        EXPECT_EQ(at(x + 1, y) + at(x, y + 1) + at(x - 1, y) + at(x, y - 1), 0);
      }
}

TEST_F(Draw, FillStyleRejectsPatternsItDoesNotHave) {
  setfillstyle(SOLID_FILL, 3);
  setfillstyle(7, 4);
  EXPECT_EQ(graphresult(), grError);
  fillellipse(100, 100, 5, 5);
  // The refused call changes neither pattern nor colour: the ellipse is solid 3, not 4.
  EXPECT_EQ(at(100, 100), 3);
  setfillstyle(EMPTY_FILL, 4);  // empty: the background colour
  fillellipse(100, 100, 5, 5);
  EXPECT_EQ(at(100, 100), 0);
}

TEST_F(Draw, ClearViewportClearsOnlyTheViewportAndHomesThePosition) {
  for (int y = 0; y < 480; ++y) line(0, y, 639, y);
  setviewport(0, 469, 639, 479, 1);
  moveto(30, 5);
  clearviewport();
  // Rows 469 to 479 are 11 rows of 640. Equal counts for the screen and for the viewport show that
  // no pixel above was cleared.
  EXPECT_EQ(count(0), 640 * 11);
  EXPECT_EQ(count(0, 0, 469, 639, 479), 640 * 11);
  EXPECT_EQ(getx(), 0);
  EXPECT_EQ(gety(), 0);
  cleardevice();
  EXPECT_EQ(lit(), 0);
}
