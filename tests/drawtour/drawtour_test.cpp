// Tour drawing on the graphics model: the tour as a ring or an open path,
// its erasure, labels from the .MAT file, marks, the partial tour, and
// update's console line without a screen.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "conio.h"
#include "core.h"
#include "files.h"
#include "gfx.h"
#include "keys.h"
#include "screen.h"
#include "tsubs.h"
#include "tsubsgfx.h"

namespace {

using testing::ExitedWithCode;

// Four cities at the corners of a square, each listing the other three, and
// the stargate of a trip set in slot 4 at (0, 0).
citytype cities[CITYSLOTS];
// City ids 0 to 3 go round the square, so ids next to each other are 200 apart and the diagonals
// measure about 283.
const int px[4] = {100, 300, 300, 100}, py[4] = {100, 100, 300, 300};

// Fills the globals that the drawing code reads, clearing them first so that no test sees
// another's cities. A trip counts the stargate in kcity (5) but not in ncity (4), and its
// coordinates stay at 0.
void load_square(bool is_trip) {
  memset(cities, 0, sizeof cities);
  memset(diz, 0, sizeof diz);
  memset(dx, 0, sizeof dx);
  memset(dy, 0, sizeof dy);
  ncity = 4;
  depth = 3;
  trip = is_trip;
  kcity = static_cast<int16_t>(is_trip ? 5 : 4);
  for (int i = 0; i < 5; ++i) {
    cities[i].cid = static_cast<int16_t>(i);
    citz[i] = &cities[i];
  }
  stargate = is_trip ? citz[4] : nullptr;
  for (int i = 0; i < 4; ++i) {
    dx[i] = static_cast<int16_t>(px[i]);
    dy[i] = static_cast<int16_t>(py[i]);
    for (int k = 0, j = 0; j < 4; ++j) {
      if (j == i) continue;
      citz[i]->nz[k] = citz[j];
      // An odd sum of ids means a side, an even one a diagonal: 0 and 1 give 200, 0 and 2 give
      // 283. k moves on only for another city, so the three neighbor slots fill without a gap.
      diz[i][k++] = static_cast<int16_t>((i + j) % 2 ? 200 : 283);
    }
  }
}

// The ring through the ids in order, with distances as span gives them.
void ring(const std::vector<int> &ids) {
  for (size_t n = 0; n < ids.size(); ++n) {
    // The modulo links the last id back to the first, so even a trip is stored as a closed ring;
    // leaving out the links at the stargate is up to the drawing code.
    citytype *a = citz[ids[n]], *b = citz[ids[(n + 1) % ids.size()]];
    a->to = b;
    b->from = a;
  }
  // Taking the distances from span makes them agree with what drawtour checks; a test that wants
  // an error overwrites dist afterwards.
  for (int id : ids) citz[id]->dist = static_cast<int16_t>(span(citz[id], citz[id]->to));
  firstcity = citz[ids[0]];
}

class TourDraw : public testing::Test {
 protected:
  scratch_dir dir;
  void SetUp() override {
    dir.enter();
    con_reset(SCR_CAPTURE);
    key_script("", 0);
    registerbgidriver(&EGAVGA_driver);
    registerbgifont(&small_font);
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
    ASSERT_EQ(graphresult(), grOk);
    maxx = getmaxx();
    maxy = getmaxy();
    video = 1;
    ntour = 0;
    vidpac.mono = 0;
    strcpy(tourlog, "TOUR.LOG");
    strcpy(matfil, "SQUARE.MAT");
  }
  void TearDown() override {
    closegraph();
    key_reset();
    video = 0;
  }
  static int mid(int a, int b) { return getpixel((px[a] + px[b]) / 2, (py[a] + py[b]) / 2); }
  static std::vector<int> screen() {
    std::vector<int> s;
    for (int y = 0; y <= maxy; ++y)
      for (int x = 0; x <= maxx; ++x) s.push_back(getpixel(x, y));
    return s;
  }
  static int count(int x0, int y0, int x1, int y1, int color) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += getpixel(x, y) == color;
    return n;
  }
};

TEST_F(TourDraw, TripSetIsAnOpenPathWithoutFill) {
  load_square(true);
  ring({0, 1, 2, 3, 4});
  drawtour(15, 2);
  EXPECT_EQ(mid(0, 1), 15);
  EXPECT_EQ(mid(1, 2), 15);
  EXPECT_EQ(mid(2, 3), 15);
  EXPECT_EQ(mid(3, 0), 0) << "no closing link";
  // (50, 150) is halfway between id 3 at (100, 300) and the stargate at (0, 0); (50, 50) below is
  // the same point for id 0.
  EXPECT_EQ(getpixel(50, 150), 0) << "no link from city 4 to the stargate";
  EXPECT_EQ(getpixel(50, 50), 0) << "no link from the stargate to city 1";
  EXPECT_EQ(count(0, 0, maxx, maxy, 2), 0) << "a trip is not filled";
  EXPECT_EQ(getpixel(99, 99), 15) << "cities marked";
  EXPECT_EQ(getpixel(100, 100), 15) << "the path runs through the mark's centre";
  EXPECT_EQ(getpixel(0, 0), 0) << "the stargate is not marked";
  for (int j = 0; j < 5; ++j) EXPECT_EQ(mapped[j], j);
}

TEST_F(TourDraw, ClosedTourIsFilledOutsideAndErasedNextTime) {
  load_square(false);
  ring({0, 1, 2, 3});
  drawtour(15, 2);
  EXPECT_EQ(mid(3, 0), 15);
  // The fill is a dot pattern, so the test asks for many coloured pixels and not for a solid area.
  EXPECT_GT(count(400, 350, 600, 450, 2), 100) << "outside dotted";
  EXPECT_EQ(count(150, 150, 250, 250, 2), 0) << "inside left alone";

  cleardevice();
  drawtour(15, 0);
  ntour = 1;
  // The screen is not cleared before this ring is drawn, so black between 0 and 1 can only come
  // from drawtour erasing the old link. The link from 3 to 0 belongs to both rings and has to end
  // in the new colour.
  ring({0, 2, 1, 3});
  drawtour(14, 0);
  EXPECT_EQ(mid(0, 1), 0) << "the old tour erased";
  EXPECT_EQ(mid(3, 0), 14);
  EXPECT_EQ(getpixel(200, 200), 14) << "the new diagonals";
  EXPECT_EQ(getpixel(99, 99), 15);
}

TEST_F(TourDraw, LabelsComeFromCityLines) {
  // Only whole "City" lines with a number from 1 to 4 count. A line without a name shows the
  // number, as city 2 does; the lower-case line, "Cityless", 99 and 0 give nothing, so city 4 has
  // no label.
  write_file(dir.file("SQUARE.MAT"),
             "4 cities, 3 neighbors\r\nCity 1, Boston\r\n2 200 4 200 3 283\r\nCity 2\r\n"
             "City, 3;Chicago\r\ncity 4 lower\r\nCity 99 Nowhere\r\nCityless 4 X\r\n"
             "City 0 Zero\r\n");
  load_square(false);
  ring({0, 1, 2, 3});
  drawtour(15, 0);
  settextstyle(SMALL_FONT, HORIZ_DIR, 4);
  // The expected picture is put together by hand: a tour drawn without labels, then each text two
  // pixels to the right of its city.
  outtextxy(102, 100, "Boston");
  outtextxy(302, 100, "2");
  outtextxy(302, 300, "Chicago");
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  std::vector<int> want = screen();

  cleardevice();
  drawtour(15, -1);
  EXPECT_TRUE(screen() == want);
  EXPECT_EQ(textwidth("A"), 8) << "the default font is back";

  strcpy(matfil, "NONE.MAT");
  cleardevice();
  drawtour(15, 0);
  want = screen();
  cleardevice();
  drawtour(15, -1);
  EXPECT_TRUE(screen() == want) << "no labels without the .MAT file";
}

TEST_F(TourDraw, DistanceErrorIsLoggedAndDrawnAnyway) {
  load_square(false);
  ring({0, 1, 2, 3});
  // The link is 200 long, so 77 disagrees with span.
  citz[1]->dist = 77;
  drawtour(15, 0);
  EXPECT_EQ(read_file(dir.file("TOUR.LOG")), "drawtour distance error: cx->dist 77\r\n");
  EXPECT_NE(scr_captured().find("drawtour distance error: cx->dist 77"), std::string::npos);
  EXPECT_EQ(mid(1, 2), 15) << "from city 2 on, in the tour's colour";
  EXPECT_EQ(getpixel(150, 100), 15);

  // The folder NODIR does not exist, so the log cannot be written; the message must still reach
  // the screen and the tour must still be drawn.
  strcpy(tourlog, "NODIR/X.LOG");
  citz[2]->dist = -1;
  cleardevice();
  drawtour(15, 0);
  EXPECT_NE(scr_captured().find("drawtour distance error: cx->dist -1"), std::string::npos);
  EXPECT_EQ(mid(2, 3), 15);
}

TEST_F(TourDraw, PartialTour) {
  load_square(true);
  ring({0, 1, 2, 3, 4});
  prime = citz[2];
  // The three steps are 2 to 3, then 3 past the stargate to 0, then 0 to 1. The link from 1 to 2
  // is therefore left undrawn.
  nlink = 3;  // 3 to the stargate is skipped: on from city 1
  drawsubtour();
  EXPECT_EQ(mid(2, 3), 4);
  EXPECT_EQ(mid(0, 1), 4);
  EXPECT_EQ(mid(1, 2), 0);
  EXPECT_EQ(scr_captured().find("tour complete"), std::string::npos);

  nlink = 0;
  drawsubtour();
  EXPECT_EQ(count(0, 0, maxx, maxy, 4), 0) << "cleared";
  EXPECT_EQ(getpixel(299, 299), 15) << "and the cities marked";

  load_square(false);
  ring({0, 1, 2, 3});
  prime = citz[0];
  // Four links close the ring of four cities, which brings the "tour complete" message.
  nlink = 4;
  drawsubtour();
  EXPECT_EQ(mid(3, 0), 4);
  EXPECT_EQ(getpixel(99, 99), 14) << "prime in yellow";
  EXPECT_NE(scr_captured().find("tour complete"), std::string::npos);
}

TEST_F(TourDraw, Marks) {
  load_square(false);
  bigstamp(citz[1], 12);
  EXPECT_EQ(getpixel(298, 98), 12);
  EXPECT_EQ(getpixel(299, 99), 12);
  EXPECT_EQ(getpixel(300, 100), 0);
  drawrect();
  stamp(citz[1], 4);
  EXPECT_EQ(getpixel(299, 99), 4);
  vidpac.mono = 1;
  stamp(citz[0], 4);
  EXPECT_EQ(getpixel(99, 99), 0) << "red is black on a monochrome screen";
  // Only the pixels turn black; the current drawing colour stays 4.
  EXPECT_EQ(getcolor(), 4);
  stamp(citz[0], 14);
  EXPECT_EQ(getpixel(99, 99), 14);
}

TEST_F(TourDraw, NothingWithoutVideo) {
  load_square(true);
  ring({0, 1, 2, 3, 4});
  // The graphics mode stays open while video is 0, so the pixels can still be read to show that
  // none was touched.
  video = 0;
  prime = citz[0];
  nlink = 4;
  drawtour(15, -1);
  drawsubtour();
  link(citz[0], citz[1], 15);
  drawrect();
  stamp(citz[0], 15);
  bigstamp(citz[0], 15);
  EXPECT_EQ(count(0, 0, maxx, maxy, 0), (maxx + 1) * (maxy + 1));
  EXPECT_EQ(scr_captured(), "");
}

TEST_F(TourDraw, LinkThroughTheStargateIsLeftOutAndABadCityEnds) {
  load_square(true);
  link(citz[3], stargate, 15);
  link(stargate, citz[0], 15);
  EXPECT_EQ(count(0, 0, maxx, maxy, 15), 0);
  closegraph();
  citytype stray = {};
  stray.cid = 7;
  for (citytype *bad : {static_cast<citytype *>(nullptr), &stray}) {
    EXPECT_EXIT(
        {
          con_reset(SCR_PLAIN, 2);
          link(citz[0], bad, 4);
        },
        ExitedWithCode(1), "link error: bad cids -- Press key to exit");
  }
}

TEST_F(TourDraw, UpdateConsoleLine) {
  closegraph();
  video = 0;
  load_square(false);
  ring({0, 1, 2, 3});
  // The four distances add up to 1023, so the gain is 1050 - 1023 = 27. It is 27 in each case
  // because predist stays the same between the calls.
  int16_t d[4] = {200, 300, 400, 123};
  for (int i = 0; i < 4; ++i) citz[i]->dist = d[i];
  bestpossible = 1000;
  predist = 1050;
  npass = 0;
  // drag is printed in thousandths and rounded, so 0.0015 shows as 2. ntry is one more at each
  // call, which ties the cases to their order.
  struct Case {
    int method;
    float drag;
    int nswap;
    std::string line;
  } cases[] = {
      {0, 0.25f, 3, "\nbuild, drag 250, ntry   1,   3 swaps,     27 gain,   1023 totdist\n"},
      {2, 0.0015f, 12, " 2opt, drag   2, ntry   2,  12 swaps,     27 gain,   1023 totdist\n"},
      {5, 1.0f, 0, "perm7, drag 1000, ntry   3,   0 swaps,     27 gain,   1023 totdist\n"},
  };
  for (const Case &c : cases) {
    scr_capture_clear();
    long gain = 0;
    update(c.nswap, c.method, c.drag, &gain);
    EXPECT_EQ(gain, 27);
    EXPECT_EQ(totdist, 1023);
    EXPECT_EQ(scr_captured(), c.line);
  }
  predist = 1000;
  video = 1;
  long gain = 0;
  scr_capture_clear();
  update(1, 1, 0.5f, &gain);
  // A tour longer than predist gives a negative gain: 1000 - 1023 = -23. The pass is counted with
  // video on as well, so npass reaches 4.
  EXPECT_EQ(gain, -23);
  EXPECT_EQ(npass, 4);
  EXPECT_EQ(scr_captured().find("ntry"), std::string::npos) << "the tour is drawn instead";
  EXPECT_EQ(mid(0, 1), 4);
}

}  // namespace
