// gfx_window.cpp: the backend that shows the screen model in an SDL2
// window.  It refuses, before anything is opened, unless DISPLAY or
// WAYLAND_DISPLAY is set (or SDL_VIDEO_DRIVER is "offscreen", for tests).
// It also refuses when SDL's video, the window or its renderer cannot be
// had, or when SDL settles on a driver that shows nothing (its offscreen or
// dummy driver, unless SDL_VIDEO_DRIVER asked for it): a display variable
// left over with no server behind it, say.  Then the run goes on headless,
// its message line echoed, and standard error says so once.
//
// The picture is scaled to fit the window without changing its shape:
// nearest-neighbour, by a whole factor whenever one fits, centred on black.
// Frames are shown without waiting for the display's refresh.  Keys typed in
// the window go to the keyboard as the PC keyboard gives them: arrows and F1
// as 0 and a scan code, Enter 13, Esc 27, Backspace 8, Tab 9, printable
// ASCII; Ctrl-C and closing the window act as Ctrl-C (gfx_ctrlc).
//
// Exported: window_bootstrap, which registers itself in the backend list in
// every program that links this file.  Its backend's backend_data is the
// SDL_Window.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include "conio.h"
#include "gfx_sys.h"
#include "keys.h"
#include "screen.h"
#include "sys.h"

namespace {

SDL_Window *win;
SDL_Renderer *ren;
SDL_Texture *tex;
int tex_w, tex_h;
uint32_t frame[CANVAS_MAXH * CANVAS_MAXW];
unsigned long shown_gen;
bool stale = true;  // the window needs drawing again
// Set while an SDL call runs: a Ctrl-C signal that ends the program from
// inside one must not call back into SDL, so the teardown is then skipped.
volatile sig_atomic_t in_sdl;

void window_render() {
  in_sdl = 1;
  if (shown_gen != canvas.gen || stale) {
    uint32_t pal[16];
    for (int c = 0; c < 16; ++c) {
      uint8_t rgb[3];
      canvas_rgb(c, rgb);
      pal[c] = 0xff000000u | static_cast<uint32_t>(rgb[0]) << 16 |
               static_cast<uint32_t>(rgb[1]) << 8 | rgb[2];
    }
    for (int y = 0; y < tex_h; ++y)
      for (int x = 0; x < tex_w; ++x) frame[y * tex_w + x] = pal[canvas.pix[y][x] & 15];
    SDL_UpdateTexture(tex, nullptr, frame, tex_w * 4);
    shown_gen = canvas.gen;
  }
  int ow = tex_w, oh = tex_h;
  SDL_GetRendererOutputSize(ren, &ow, &oh);
  double s = static_cast<double>(ow) / tex_w < static_cast<double>(oh) / tex_h
                 ? static_cast<double>(ow) / tex_w
                 : static_cast<double>(oh) / tex_h;
  if (s >= 1) s = static_cast<int>(s);
  SDL_Rect dst;
  dst.w = static_cast<int>(tex_w * s);
  dst.h = static_cast<int>(tex_h * s);
  dst.x = (ow - dst.w) / 2;
  dst.y = (oh - dst.h) / 2;
  SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
  SDL_RenderClear(ren);
  SDL_RenderCopy(ren, tex, nullptr, &dst);
  SDL_RenderPresent(ren);
  stale = false;
  in_sdl = 0;
}

void window_key(const SDL_KeyboardEvent &k) {
  auto ext = [](int scan) { key_push(0), key_push(scan); };
  switch (k.keysym.sym) {
    case SDLK_UP: return ext(KEY_UP);
    case SDLK_DOWN: return ext(KEY_DOWN);
    case SDLK_LEFT: return ext(KEY_LEFT);
    case SDLK_RIGHT: return ext(KEY_RIGHT);
    case SDLK_F1: return ext(KEY_F1);
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return key_push(13);
    case SDLK_ESCAPE: return key_push(27);
    case SDLK_BACKSPACE: return key_push(8);
    case SDLK_TAB: return key_push(9);
    case SDLK_c:
      if (k.keysym.mod & KMOD_CTRL) gfx_ctrlc();
      return;
    default: return;
  }
}

void window_event(const SDL_Event &e) {
  if (e.type == SDL_KEYDOWN) {
    window_key(e.key);
  } else if (e.type == SDL_TEXTINPUT) {
    for (const char *p = e.text.text; *p; ++p)
      if (*p >= 32 && *p <= 126) key_push(*p);
  } else if (e.type == SDL_WINDOWEVENT) {
    if (e.window.event == SDL_WINDOWEVENT_CLOSE)
      gfx_ctrlc();
    else
      stale = true;
  }
}

// Events already queued; each is handled outside the SDL call that fetched it.
void window_drain() {
  SDL_Event e;
  for (;;) {
    in_sdl = 1;
    int got = SDL_PollEvent(&e);
    in_sdl = 0;
    if (!got) return;
    window_event(e);
  }
}

void window_present() {
  window_render();
  window_drain();
}

void window_pump(int max_ms) {
  // A key test or a slice of a delay only polls, and a program may poll
  // between every two drawings: its frames come at the drawing's own pace,
  // never faster.  A real wait shows a changed picture at once.
  if (stale || shown_gen != canvas.gen) {
    if (max_ms > 0)
      window_render();
    else
      gfx_tick();
  }
  SDL_Event e;
  in_sdl = 1;
  int got = SDL_WaitEventTimeout(&e, max_ms > 0 ? max_ms : 0);
  in_sdl = 0;
  if (got) window_event(e);
  window_drain();
}

void window_title(const char *title) {
  in_sdl = 1;
  SDL_SetWindowTitle(win, title);
  in_sdl = 0;
}

void window_teardown() {
  if (tex) SDL_DestroyTexture(tex);
  if (ren) SDL_DestroyRenderer(ren);
  if (win) SDL_DestroyWindow(win);
  tex = nullptr, ren = nullptr, win = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void window_close() {
  if (!in_sdl) window_teardown();
}

gfx_backend window_backend = {"window", window_present, window_pump, window_title, window_close,
                              0,        nullptr,        16,          nullptr};

// The largest whole scale that leaves the window inside the desktop.
int window_scale() {
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(0, &r) != 0) return 1;
  int s = (r.w * 9 / 10) / tex_w < (r.h * 9 / 10) / tex_h ? (r.w * 9 / 10) / tex_w
                                                          : (r.h * 9 / 10) / tex_h;
  return s < 1 ? 1 : s;
}

// The display was named but no window came: say so once per run (the list
// tells what shows the map instead).
gfx_backend *window_refuse(const char *why) {
  static bool said;
  if (!said) {
    said = true;
    char text[200];
    snprintf(text, sizeof text, "No graphics window (%s)", why);
    gfx_refused(text);
  }
  window_teardown();
  return nullptr;
}

// A driver that shows a window on a desktop, or the one a test asked for.
bool window_driver_ok(bool offscreen_asked) {
  const char *cur = SDL_GetCurrentVideoDriver();
  if (!cur) return false;
  if (offscreen_asked) return strcmp(cur, "offscreen") == 0;
  return strcmp(cur, "x11") == 0 || strcmp(cur, "wayland") == 0;
}

gfx_backend *window_create() {
  const char *d = sys.getenv("DISPLAY"), *wl = sys.getenv("WAYLAND_DISPLAY");
  const char *drv = sys.getenv("SDL_VIDEO_DRIVER");
  bool offscreen = drv && strcmp(drv, "offscreen") == 0;
  if (!(d && *d) && !(wl && *wl) && !offscreen) return nullptr;
  // The program's own Ctrl-C handling stays in force.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // Only the drivers of the display variables set are tried (SDL would
  // otherwise probe the others, noisily, before its offscreen driver).
  if (!offscreen) {
    bool x = d && *d, w = wl && *wl;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, w && x ? "wayland,x11" : w ? "wayland" : "x11");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return window_refuse(SDL_GetError());
  if (!window_driver_ok(offscreen)) return window_refuse("no display server answers");
  tex_w = canvas.width;
  tex_h = canvas.height;
  int s = window_scale();
  win = SDL_CreateWindow(gfx_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, tex_w * s,
                         tex_h * s, SDL_WINDOW_RESIZABLE);
  if (win) ren = SDL_CreateRenderer(win, -1, 0);
  if (ren)
    tex =
        SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, tex_w, tex_h);
  if (!tex) return window_refuse(SDL_GetError());
  SDL_StartTextInput();
  window_backend.backend_data = win;
  stale = true;
  window_render();
  return &window_backend;
}

}  // namespace

const gfx_bootstrap window_bootstrap = {"window", "an SDL2 window on the desktop", window_create};

namespace {
// Linked in, the window is tried first.
[[maybe_unused]] const bool window_registered = (gfx_register(&window_bootstrap, 1), true);
}  // namespace
