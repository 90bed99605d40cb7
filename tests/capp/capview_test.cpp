// Captures of drawn screens turned back into pictures by capview, and what
// capview refuses.
#include <functional>
#include <regex>

#include "capfix.h"
#include "conio.h"
#include "coregfx.h"
#include "pngread.h"
#include "run.h"

namespace {

using testing::ExitedWithCode;

// A screen with something of everything: odd and even colours (only odd ones
// are in plane 0), lines at every slope, filled shapes and text.
void draw_scene() {
  // The frame runs along the outermost dots of whichever screen is open, so a capture that loses
  // or shifts an edge row or column shows up in the comparison.
  setcolor(WHITE);
  rectangle(0, 0, getmaxx(), getmaxy());
  for (int i = 0; i < 12; ++i) {
    setcolor(i + 1);
    line(20 + 37 * i, 30, 600 - 29 * i, 300 + 4 * i);
  }
  setfillstyle(SOLID_FILL, LIGHTBLUE);
  fillellipse(200, 200, 60, 40);
  setfillstyle(SOLID_FILL, YELLOW);  // 14: not in plane 0
  fillellipse(420, 120, 50, 30);
  setcolor(WHITE);
  outtextxy(30, getmaxy() - 40, "Round trip 0123456789");
}

class Capview : public testing::Test {
 protected:
  scratch_dir dir;
  void SetUp() override {
    dir.enter();
    con_reset(SCR_CAPTURE);
    key_script("\r", 1);
  }
  void TearDown() override {
    closegraph();
    key_reset();
    pc_set_adapter(PC_VGA);
  }
  // The screen as vidinit leaves it on the chosen adapter.
  static void screen(pc_adapter_kind k) {
    pc_set_adapter(k);
    vidinit();
  }
  static std::vector<std::vector<bool>> snapshot(const std::function<bool(int)> &set) {
    std::vector<std::vector<bool>> s(static_cast<size_t>(maxy + 1),
                                     std::vector<bool>(static_cast<size_t>(maxx + 1)));
    for (int y = 0; y <= maxy; ++y)
      for (int x = 0; x <= maxx; ++x)
        s[static_cast<size_t>(y)][static_cast<size_t>(x)] = set(getpixel(x, y));
    return s;
  }
  run_result view(const std::vector<std::string> &args) {
    run_opts o;
    o.args = args;
    return run_prog(bin_path("capview"), dir.path(), o);
  }
  // The picture equals the snapshot, shifted right by xoff dots.
  static void expect_picture(const png_gray &p, const std::vector<std::vector<bool>> &s, int xoff) {
    ASSERT_EQ(p.height, static_cast<int>(s.size()));
    ASSERT_GE(p.width, xoff + static_cast<int>(s[0].size()));
    int wrong = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        int sx = x - xoff;
        bool want = sx >= 0 && sx < static_cast<int>(s[0].size()) &&
                    s[static_cast<size_t>(y)][static_cast<size_t>(sx)];
        if (p.black(x, y) != want && ++wrong < 5) ADD_FAILURE() << "dot " << x << ", " << y;
      }
    EXPECT_EQ(wrong, 0);
  }
};

TEST_F(Capview, PclRoundTripEqualsPlaneZero) {
  screen(PC_VGA);
  draw_scene();
  auto plane0 = snapshot([](int c) { return (c & 1) != 0; });
  int32_t pixels = 0;
  capp("CAP00.HP", 1, 0, 0, maxx, maxy, 0, 100, &pixels, 1);
  closegraph();
  run_result r = view({"CAP00.HP"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("704 x 480 dots, 1 image"), std::string::npos) << r.out;
  png_gray p;
  ASSERT_TRUE(png_load(dir.file("CAP00.png"), &p));
  EXPECT_EQ(p.width, 704);
  expect_picture(p, plane0, 64);  // eight margin bytes at 100 dpi
}

TEST_F(Capview, EscpRoundTripEqualsPlaneZero) {
  screen(PC_VGA);
  draw_scene();
  auto plane0 = snapshot([](int c) { return (c & 1) != 0; });
  // A dot column whose byte is 10 is sent as 8 and cannot come back: the
  // scene must have none, or this test tells nothing.
  for (int y0 = 0; y0 < 480; y0 += 8)
    for (int x = 0; x < 640; ++x) {
      // The top row of a band is bit 7, so dots in rows 4 and 6 give 8 + 2 = 10. The 480 rows make
      // 60 whole bands, which keeps y0 + i within the snapshot.
      int v = 0;
      for (int i = 0; i < 8; ++i)
        v |= plane0[static_cast<size_t>(y0 + i)][static_cast<size_t>(x)] << (7 - i);
      ASSERT_NE(v, 10) << "scene has a column byte 10 at " << x << ", " << y0;
    }
  capp("CAP00.EP", 2, 0, 0, maxx, maxy, 0, 0, nullptr, 1);
  closegraph();
  run_result r = view({"CAP00.EP", "ep.png"});
  ASSERT_EQ(r.status, 0) << r.err;
  png_gray p;
  ASSERT_TRUE(png_load(dir.file("ep.png"), &p));
  EXPECT_EQ(p.width, 640);
  expect_picture(p, plane0, 0);
}

TEST_F(Capview, HerculesRoundTrip) {
  screen(PC_HERCULES);
  ASSERT_EQ(gdriv, HERCMONO);
  ASSERT_EQ(maxx, 719);
  draw_scene();
  auto lit = snapshot([](int c) { return c != 0; });
  capp("CAP00.HP", 1, 0, 0, maxx, maxy, 0, 300, nullptr, 1);
  closegraph();
  run_result r = view({"CAP00.HP", "herc.png"});
  ASSERT_EQ(r.status, 0) << r.err;
  png_gray p;
  ASSERT_TRUE(png_load(dir.file("herc.png"), &p));
  EXPECT_EQ(p.width, 720);
  expect_picture(p, lit, 0);
}

TEST_F(Capview, EgaIsRefused) {
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        screen(PC_EGA);
        capp("CAP00.HP", 1, 0, 0, maxx, maxy, 0, 100, nullptr, 1);
      },
      ExitedWithCode(2), "Only Hercules and VGA video drivers are supported");
}

TEST_F(Capview, SeveralImagesStandOneBelowTheOther) {
  screen(PC_VGA);
  setcolor(WHITE);
  line(0, 0, 15, 0);
  // The windows are 16 x 2, 32 x 3 and 8 x 1 dots, so the picture is 32 wide and 2 + 3 + 1 = 6
  // high. The seventh argument is 1 for the first capture into the file, 3 for the middle one and
  // 2 for the last, where a capture on its own has 0.
  capp("CAP.OUT", 1, 0, 0, 15, 1, 1, 300, nullptr, 0);
  capp("CAP.OUT", 1, 0, 0, 31, 2, 3, 300, nullptr, 0);
  capp("CAP.OUT", 1, 8, 0, 15, 0, 2, 300, nullptr, 0);
  closegraph();
  run_result r = view({"CAP.OUT", "many.png"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("32 x 6 dots, 3 images"), std::string::npos) << r.out;
  png_gray p;
  ASSERT_TRUE(png_load(dir.file("many.png"), &p));
  ASSERT_EQ(p.height, 6);
  EXPECT_TRUE(p.black(3, 0) && p.black(15, 0));  // first image, top row
  EXPECT_FALSE(p.black(3, 1));
  EXPECT_TRUE(p.black(10, 2) && !p.black(20, 2));  // second image, 32 dots wide
  EXPECT_TRUE(p.black(0, 5) && !p.black(8, 5));    // third: the line and nothing more
}

TEST_F(Capview, RefusesWhatItDoesNotUnderstand) {
  // The last field is a regular expression and may hold alternatives. Strings with a zero byte
  // carry their length, since a plain literal would end there, and one is split after \x1b so that
  // the digit 3 does not join the hex escape.
  struct Case {
    std::string name, bytes, says;
  } cases[] = {
      {"empty", "", "empty"},
      {"text", "hello\r\n", "not a PCL raster or ESC/P"},
      {"short row", "\x1b*t100R\x1b*r0A\x1b*b10W\x01\x02", "runs past|ends"},
      {"unknown pcl", "\x1b*t100R\x1b*c5A", "unknown PCL command"},
      {"stray byte", "\x1b*t100R\x1b*r0Axyz", "not PCL raster data"},
      {"no rows", "\x1b*t100R\x1b*r0A\x1b*rB\f", "no raster rows"},
      {"density", std::string("\x1b@\x1b*\x04\x01\x00\x80\n", 8), "density"},
      {"spacing",
       std::string("\x1b@\x1b"
                   "3\x1e\x1b*\x06\x01\x00\x80\n",
                   11),
       "line spacing"},
      {"short band", std::string("\x1b@\x1b*\x06\x10\x00\x01", 8), "ends"},
      {"escp reset only", "\x1b@", "no bit image"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    write_file(dir.file("BAD.CAP"), c.bytes);
    run_result r = view({"BAD.CAP", "bad.png"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(std::regex_search(r.err, std::regex("^capview: .*(" + c.says + ")"))) << r.err;
    EXPECT_FALSE(file_exists(dir.file("bad.png")));
  }
  run_result missing = view({"NONE.HP"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("capview: cannot open NONE.HP"), std::string::npos) << missing.err;
  run_result usage = view({});
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.err.rfind("usage: capview CAPFILE [OUT.png]", 0), 0u) << usage.err;
}

}  // namespace
