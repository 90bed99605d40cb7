// The window backend under SDL's offscreen video driver: it opens, shows the
// screen scaled without blurring, carries the title and turns window keys
// into PC keys.
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <ctime>

#include "conio.h"
#include "dos.h"
#include "gfx_sys.h"
#include "keys.h"
#include "sys.h"

namespace {
// Tests the SDL window through a fixture that opens graphics before each test and closes it
// afterwards. The tests read pixels or the title back from the window, or push made-up SDL events
// and look at what kbhit, getch or the SIGINT handler makes of them. The signal counter and the
// fake time live outside the fixture because plain function pointers, which carry no object, have
// to reach them.
volatile sig_atomic_t interrupts;
void count_interrupt(int) { interrupts = interrupts + 1; }

class Window : public ::testing::Test {
 protected:
  SDL_Window *win = nullptr;
  void SetUp() override {
    registerbgidriver(&EGAVGA_driver);
    pc_set_adapter(PC_VGA);
    int d = DETECT, m = 0;
    initgraph(&d, &m, "");
    ASSERT_EQ(graphresult(), grOk);
    ASSERT_STREQ(gfx_active->name, "window");
    // The cast holds only for the window backend, hence the fatal check of the name just before
    // it.
    win = static_cast<SDL_Window *>(gfx_active->backend_data);
  }
  void TearDown() override { closegraph(); }
  static void push_key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
};
}  // namespace

TEST_F(Window, ShowsThePictureInWholePixels) {
  setfillstyle(SOLID_FILL, LIGHTRED);
  for (int y = 100; y < 110; ++y) line(300, y, 309, y);
  gfx_present();
  SDL_Renderer *ren = SDL_GetRenderer(win);
  int ow, oh;
  SDL_GetRendererOutputSize(ren, &ow, &oh);
  // Whole-number scale, the rest split into equal borders: an output of 1300 by 1000 gives s = 2,
  // ox = 10 and oy = 20.
  int s = std::min(ow / 640, oh / 480);
  ASSERT_GE(s, 1);
  int ox = (ow - 640 * s) / 2, oy = (oh - 480 * s) / 2;
  auto pixel = [&](int x, int y) {
    Uint32 v = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(ren, &r, SDL_PIXELFORMAT_ARGB8888, &v, 4);
    return v & 0xffffff;
  };
  EXPECT_EQ(pixel(ox + 300 * s, oy + 100 * s), 0xffffffu);  // drawing colour 15
  EXPECT_EQ(pixel(ox + 310 * s - 1, oy + 110 * s - 1), 0xffffffu);
  EXPECT_EQ(pixel(ox + 310 * s, oy + 105 * s), 0x000000u);
}

TEST_F(Window, TitleIsTheOneSet) {
  gfx_set_title("XYFORGE - CITY50.MAT");
  EXPECT_STREQ(SDL_GetWindowTitle(win), "XYFORGE - CITY50.MAT");
}

TEST_F(Window, KeysArriveAsPcKeys) {
  key_script("", 0);
  push_key(SDLK_LEFT);
  push_key(SDLK_F1);
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  t.text.text[0] = 'y';
  SDL_PushEvent(&t);
  push_key(SDLK_RETURN);
  push_key(SDLK_ESCAPE);
  push_key(SDLK_BACKSPACE);
  EXPECT_TRUE(kbhit());  // the pump delivers them
  // Six events give eight codes, since the arrow and the function key each arrive as a 0 followed
  // by their code.
  int want[] = {0, KEY_LEFT, 0, KEY_F1, 'y', 13, 27, 8};
  for (int k : want) EXPECT_EQ(getch(), k);
  key_reset();
}

TEST_F(Window, CtrlCAndClosingOutsideAKeyWaitRaiseTheSignal) {
  auto old = signal(SIGINT, count_interrupt);
  interrupts = 0;
  push_key(SDLK_c, KMOD_LCTRL);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  e.window.windowID = SDL_GetWindowID(win);
  SDL_PushEvent(&e);
  gfx_active->pump(0);
  // One signal comes from Ctrl-C and one from the close event.
  EXPECT_EQ(interrupts, 2);
  signal(SIGINT, old);
}

namespace {
long long fake_ms = 1000000;
int fake_clock(clockid_t, timespec *ts) {
  ts->tv_sec = fake_ms / 1000;
  ts->tv_nsec = (fake_ms % 1000) * 1000000;
  return 0;
}
}  // namespace

TEST_F(Window, KeyTestsShowFramesNoFasterThanAboutSixtyASecond) {
  sys.clock_gettime = fake_clock;  // time moves only when the test says
  key_script("", 0);
  SDL_Renderer *ren = SDL_GetRenderer(win);
  auto shown = [&] {  // the window's top left pixel
    int ow, oh;
    SDL_GetRendererOutputSize(ren, &ow, &oh);
    int s = std::min(ow / 640, oh / 480);
    SDL_Rect r{(ow - 640 * s) / 2, (oh - 480 * s) / 2, 1, 1};
    Uint32 v = 0;
    SDL_RenderReadPixels(ren, &r, SDL_PIXELFORMAT_ARGB8888, &v, 4);
    return v & 0xffffff;
  };
  gfx_present();
  putpixel(0, 0, WHITE);                // drawn within the same frame time
  for (int i = 0; i < 5; ++i) kbhit();  // a program polling between drawings
  EXPECT_EQ(shown(), 0x000000u);
  // 20 ms is longer than a sixtieth of a second (about 16.7 ms); until here the clock stood still,
  // so no polling could make a frame due.
  fake_ms += 20;
  kbhit();  // a frame is due: the pixel shows
  EXPECT_EQ(shown(), 0xffffffu);
  sys = sys_real;
  key_reset();
}
