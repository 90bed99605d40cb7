// select.cpp: the display around the screen model.  At initgraph the
// bootstrap list is walked in order and the first backend that does not
// refuse shows the frames: the window (when the build has SDL2 and a display
// is there), else the terminal (when the build has libchafa and the console
// is shown on a terminal), else headless, which never refuses.  TSP_SCREEN
// set to "window", "terminal" or "none" (any case) tries only that one
// before headless; unset, empty or any other value tries them all.
//
// Exported functions:
//   gfx_open(), gfx_close(): called by initgraph and closegraph; gfx_close
//     saves the last picture (TSP_PNG) first.  While a backend with a pump is
//     open it is the keyboard's pump.
//   gfx_tick(): after a drawing operation, and when the window's pump only
//     polls (a key test, a slice of a delay); shows a frame when the last one
//     is at least the backend's frame_ms old (the window 16 ms, about 60 a
//     second; the terminal 50 ms; by sys.clock_gettime), so drawing never
//     waits for the display.
//   gfx_present(): at a key wait: saves the picture (TSP_PNG) and shows it.
//   gfx_set_title(text): the window's title from now on (127 characters
//     kept); before the first call it is the program's name in capitals.
//   gfx_echo_line(text): hands text to the backend's message line when it
//     shows one apart (the terminal); headless, prints text and a line end on
//     standard output, on a line of its own; with graphics off, nothing.
//   gfx_ctrlc(): Ctrl-C or a closed window: the key 3 at a key wait, else
//     the Ctrl-C signal.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <strings.h>

#include "dos.h"
#include "gfx_sys.h"
#include "keys.h"
#include "screen.h"
#include "sys.h"

static const gfx_bootstrap *const bootstrap[] = {
#ifdef SUITE_HAVE_SDL2
    &window_bootstrap,
#endif
#ifdef SUITE_HAVE_CHAFA
    &terminal_bootstrap,
#endif
    &headless_bootstrap,
};

gfx_backend *gfx_active = nullptr;
char gfx_title[128];
static long long last_frame_ms;

static long long now_ms() {
  timespec ts;
  if (sys.clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) != 0) return 0;
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

static void gfx_default_title() {
  if (gfx_title[0]) return;
  const char *path = dos_exepath(), *base = strrchr(path, '/');
  snprintf(gfx_title, sizeof gfx_title, "%s", base ? base + 1 : path);
  for (char *p = gfx_title; *p; ++p)
    if (*p >= 'a' && *p <= 'z') *p = (char)(*p - 'a' + 'A');
}

// Whether TSP_SCREEN leaves this entry in the walk; headless always stays.
static bool gfx_wanted(const gfx_bootstrap *b) {
  const char *want = sys.getenv("TSP_SCREEN");
  if (!want || b == &headless_bootstrap) return true;
  if (strcasecmp(want, "none") == 0) return false;
  if (strcasecmp(want, "window") != 0 && strcasecmp(want, "terminal") != 0) return true;
  return strcasecmp(want, b->name) == 0;
}

void gfx_open() {
  gfx_default_title();
  for (const gfx_bootstrap *b : bootstrap)
    if (gfx_wanted(b) && (gfx_active = b->create()) != nullptr) break;
  if (gfx_active->pump) key_set_pump(gfx_active->pump);
  last_frame_ms = now_ms();
}

void gfx_close() {
  if (!gfx_active) return;
  gfx_pngsave();
  if (gfx_active->pump) key_set_pump(nullptr);
  gfx_backend *b = gfx_active;
  gfx_active = nullptr;
  if (b->close) b->close();
}

void gfx_tick() {
  if (!gfx_active || !gfx_active->present) return;
  long long t = now_ms();
  if (t - last_frame_ms < (gfx_active->frame_ms > 0 ? gfx_active->frame_ms : 16)) return;
  last_frame_ms = t;
  gfx_active->present();
}

void gfx_present() {
  if (!gfx_active) return;
  gfx_pngsave();
  if (gfx_active->present) {
    last_frame_ms = now_ms();
    gfx_active->present();
  }
}

void gfx_set_title(const char *title) {
  snprintf(gfx_title, sizeof gfx_title, "%s", title);
  if (gfx_active && gfx_active->set_title) gfx_active->set_title(gfx_title);
}

void gfx_echo_line(const char *text) {
  if (!gfx_active) return;
  if (gfx_active->message) gfx_active->message(text);
  if (!gfx_active->echo) return;
  if (scr_col() != 1) putchar('\n');
  fputs(text, stdout);
  putchar('\n');
  fflush(stdout);
}

void gfx_ctrlc() {
  if (key_waiting()) key_push(3);
  else raise(SIGINT);
}
