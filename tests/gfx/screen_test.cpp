// Start-up by detection, the state a new screen starts with, the message
// line's echo and the PNG pictures.
#include <cstdlib>
#include <string>

#include "conio.h"
#include "files.h"
#include "gfxfix.h"
#include "screen.h"
#ifdef SUITE_HAVE_PNG
#include <png.h>
#endif

// Opens the graphics screen on different adapters and checks which driver, mode, size and error
// code result, then the defaults of a new screen, the echo of message lines and the saved PNG
// pictures. Drivers are registered and the adapter chosen before initgraph, and graphresult then
// gives the outcome once and falls back to grOk. After closegraph the mode reads -1. The picture
// tests set TSP_PNG before graphics start, draw, close, and read the numbered files back through
// libpng. Tests that switch the adapter put the VGA back for those that follow.
TEST(Startup, DetectionFollowsTheAdapter) {
  registerbgidriver(&EGAVGA_driver);
  registerbgidriver(&Herc_driver);
  struct {
    pc_adapter_kind kind;
    int driver, mode, maxx, maxy;
  } cases[] = {{PC_VGA, VGA, VGAHI, 639, 479},
               {PC_EGA, EGA, EGAHI, 639, 349},
               {PC_HERCULES, HERCMONO, HERCMONOHI, 719, 347},
               {PC_CGA, grFileNotFound, -1, -1, -1},  // found, but its driver is not linked in
               {PC_MDA, grNotDetected, -1, -1, -1}};
  for (auto c : cases) {
    SCOPED_TRACE(c.kind);
    pc_set_adapter(c.kind);
    // initgraph writes its findings into both variables, so each case needs to ask for detection
    // afresh.
    int d = DETECT, m = 0;
    initgraph(&d, &m, "");
    EXPECT_EQ(d, c.driver);
    // A negative driver in the table is the expected error code, which initgraph stores in d and
    // graphresult reports as well.
    if (c.driver < 0) {
      EXPECT_EQ(graphresult(), c.driver);
      EXPECT_EQ(getgraphmode(), -1);
      continue;
    }
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(graphresult(), grOk);  // read once, then grOk
    EXPECT_EQ(m, c.mode);
    EXPECT_EQ(getgraphmode(), c.mode);
    EXPECT_EQ(getmaxx(), c.maxx);
    EXPECT_EQ(getmaxy(), c.maxy);
    closegraph();
    EXPECT_EQ(getgraphmode(), -1);
    closegraph();  // twice is harmless
  }
  pc_set_adapter(PC_VGA);
}

// Four refusals with different codes: a driver the adapter cannot run, a mode refused for a driver
// it can, a driver that is not linked in, and a number that is no driver.
TEST(Startup, NamedDriverMustSuitTheAdapter) {
  registerbgidriver(&EGAVGA_driver);
  pc_set_adapter(PC_EGA);
  int d = VGA, m = VGAHI;
  initgraph(&d, &m, "");
  EXPECT_EQ(graphresult(), grNotDetected);
  // Set again before each try, since a failed start can leave an error code in d.
  d = EGA, m = 0;
  initgraph(&d, &m, "");
  EXPECT_EQ(graphresult(), grInvalidMode);
  d = CGA, m = 0;
  initgraph(&d, &m, "");
  EXPECT_EQ(graphresult(), grFileNotFound);
  d = 42;
  initgraph(&d, &m, "");
  EXPECT_EQ(graphresult(), grInvalidDriver);
  // None of the refused starts may leave graphics switched on.
  EXPECT_EQ(getgraphmode(), -1);
  pc_set_adapter(PC_VGA);
}

TEST(Startup, RegistrationKnowsOnlyTheLinkedDriversAndFont) {
  static const bgi_driver other = {"OTHER", 5};
  static const bgi_font fancy = {"FANCY", 4};
  EXPECT_EQ(registerbgidriver(&EGAVGA_driver), VGA);
  EXPECT_EQ(registerbgidriver(&Herc_driver), HERCMONO);
  EXPECT_EQ(registerbgifont(&small_font), SMALL_FONT);
  EXPECT_LT(registerbgidriver(&other), 0);
  EXPECT_LT(registerbgifont(&fancy), 0);
  // Reading the result resets it, so no error from the refused registrations reaches a later test.
  graphresult();
}

using Fresh = Screen;

TEST_F(Fresh, NewScreenStartsBlankWithTheDefaults) {
  // Colour, viewport and a pixel are changed first, so that a restart which kept old state would
  // show.
  setcolor(3);
  setviewport(5, 5, 50, 50, 0);
  putpixel(1, 1, 4);
  closegraph();
  gfx_start(PC_VGA);
  EXPECT_EQ(lit(), 0);
  EXPECT_EQ(getcolor(), 15);
  viewporttype vp;
  getviewsettings(&vp);
  EXPECT_EQ(vp.left, 0);
  EXPECT_EQ(vp.top, 0);
  EXPECT_EQ(vp.right, 639);
  EXPECT_EQ(vp.bottom, 479);
  EXPECT_EQ(vp.clip, 1);
  EXPECT_EQ(textwidth("A"), 8);
  EXPECT_STREQ(gfx_active->name, "headless");
}

TEST_F(Fresh, HeadlessEchoesEachMessageLineOnce) {
  con_reset(SCR_CAPTURE);
  printf("Placing");  // an unfinished console line
  gfx_echo_line("City 4, 4 of 10, 99.000% Success");
  gfx_echo_line("Press a key");
  EXPECT_EQ(scr_captured(), "Placing\nCity 4, 4 of 10, 99.000% Success\nPress a key\n");
  closegraph();
  scr_capture_clear();
  gfx_echo_line("not shown");  // graphics off: nothing
  EXPECT_EQ(scr_captured(), "");
  gfx_start(PC_VGA);
}

#ifdef SUITE_HAVE_PNG
namespace {
// The picture's size and the colour of one pixel.
struct picture {
  unsigned w = 0, h = 0;
  std::vector<uint8_t> rgb;
};
picture load(const std::string &path) {
  picture p;
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return p;
  img.format = PNG_FORMAT_RGB;
  p.rgb.resize(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, p.rgb.data(), 0, nullptr)) return p;
  p.w = img.width, p.h = img.height;
  return p;
}
const uint8_t *px(const picture &p, unsigned x, unsigned y) { return &p.rgb[(y * p.w + x) * 3]; }
}  // namespace

TEST(Pictures, SavedAtKeyWaitsWhenChangedAndAtTheEnd) {
  scratch_dir dir;
  std::string prefix = dir.file("run");
  setenv("TSP_PNG", prefix.c_str(), 1);
  gfx_start(PC_VGA);
  putpixel(10, 20, RED);
  gfx_present();
  gfx_present();  // unchanged: no second file
  putpixel(11, 20, YELLOW);
  closegraph();  // the end of graphics mode
  unsetenv("TSP_PNG");
  // Two pictures are due, one from the first gfx_present and one from closegraph. A third would
  // mean the unchanged screen was saved again.
  EXPECT_FALSE(file_exists(prefix + "-0003.png"));
  picture a = load(prefix + "-0001.png"), b = load(prefix + "-0002.png");
  ASSERT_EQ(a.w, 640u);
  ASSERT_EQ(a.h, 480u);
  ASSERT_EQ(b.w, 640u);
  EXPECT_EQ(px(a, 10, 20)[0], 0xaa);
  EXPECT_EQ(px(a, 10, 20)[1], 0x00);
  // Still black in the first picture, as the yellow pixel was drawn after it was saved.
  EXPECT_EQ(px(a, 11, 20)[0], 0x00);
  EXPECT_EQ(px(b, 11, 20)[0], 0xff);
  EXPECT_EQ(px(b, 11, 20)[1], 0xff);
  EXPECT_EQ(px(b, 11, 20)[2], 0x55);
}

TEST(Pictures, HerculesPictureIsBlackAndWhite) {
  scratch_dir dir;
  std::string prefix = dir.file("herc");
  setenv("TSP_PNG", prefix.c_str(), 1);
  gfx_start(PC_HERCULES);
  // Column 700 exists only on the 720-wide screen. closegraph alone saves this picture, with no
  // gfx_present before it.
  putpixel(700, 300, BLUE);
  closegraph();
  unsetenv("TSP_PNG");
  pc_set_adapter(PC_VGA);
  picture p = load(prefix + "-0001.png");
  ASSERT_EQ(p.w, 720u);
  ASSERT_EQ(p.h, 348u);
  EXPECT_EQ(px(p, 700, 300)[2], 0xff);
  // Blue has no red part, so full red here shows that the lit pixel was saved as white.
  EXPECT_EQ(px(p, 700, 300)[0], 0xff);
  EXPECT_EQ(px(p, 699, 300)[0], 0x00);
}
#endif
