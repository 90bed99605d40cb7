// select.cpp: the display around the screen model.  At initgraph the
// bootstrap list is walked in order and the first backend that does not
// refuse shows the frames: those a program links register themselves ahead
// of headless, by rank: the window (when a display is there), then the
// terminal (when the console is shown on a terminal); headless never
// refuses.  TSP_SCREEN set to "window", "terminal" or "none" (any case)
// tries only that one before headless; unset, empty or any other value
// tries them all.
//
// Exported functions:
//   gfx_register(b, rank): adds b to the bootstrap list ahead of every
//     backend of a higher rank (a backend's own static initialiser calls it,
//     so a program that does not link the backend never knows it); up to 8
//     are kept.
//   gfx_refused(text), gfx_say_refused(instead): a backend's reason for
//     refusing although its display was named (the window's stale DISPLAY),
//     written on standard error as "text: instead" by the backend that opens
//     in its place (the terminal: "the map is drawn in the terminal"), or by
//     gfx_open when headless does ("running headless, messages echoed on the
//     console").
//   gfx_open(), gfx_close(): called by initgraph and closegraph; the first
//     gfx_open runs gfx_loader first, when a program set it; gfx_close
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
//     standard output, on a line of its own; with a window, or with graphics
//     off, nothing.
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

namespace {

// Constant-initialised, so a backend may register from its own static
// initialiser whatever the order of initialisation; kept in rank order.
const gfx_bootstrap *registered[8];
int ranks[8];
int nregistered;
char refusal[200];  // a backend's reason for refusing, until it is said

}  // namespace

gfx_backend *gfx_active = nullptr;
char gfx_title[128];
void (*gfx_loader)() = nullptr;

namespace {

long long last_frame_ms;

long long now_ms() {
  timespec ts;
  if (sys.clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) != 0) return 0;
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

void gfx_default_title() {
  if (gfx_title[0]) return;
  const char *path = dos_exepath(), *base = strrchr(path, '/');
  snprintf(gfx_title, sizeof gfx_title, "%s", base ? base + 1 : path);
  for (char *p = gfx_title; *p; ++p)
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
}

// Whether TSP_SCREEN leaves this backend in the walk.
bool gfx_wanted(const gfx_bootstrap *b) {
  const char *want = sys.getenv("TSP_SCREEN");
  if (!want) return true;
  if (strcasecmp(want, "none") == 0) return false;
  if (strcasecmp(want, "window") != 0 && strcasecmp(want, "terminal") != 0) return true;
  return strcasecmp(want, b->name) == 0;
}

}  // namespace

void gfx_register(const gfx_bootstrap *b, int rank) {
  if (nregistered == 8) return;
  int i = nregistered++;
  for (; i > 0 && ranks[i - 1] > rank; --i) {
    registered[i] = registered[i - 1];
    ranks[i] = ranks[i - 1];
  }
  registered[i] = b;
  ranks[i] = rank;
}

void gfx_refused(const char *text) { snprintf(refusal, sizeof refusal, "%s", text); }

void gfx_say_refused(const char *instead) {
  if (!refusal[0]) return;
  scr_flush();
  fprintf(stderr, "%s: %s\n", refusal, instead);
  refusal[0] = '\0';
}

void gfx_open() {
  gfx_default_title();
  if (void (*load)() = gfx_loader) {
    gfx_loader = nullptr;
    load();
  }
  gfx_active = nullptr;
  for (int i = 0; i < nregistered && !gfx_active; ++i)
    if (gfx_wanted(registered[i])) gfx_active = registered[i]->create();
  if (!gfx_active) gfx_active = headless_bootstrap.create();
  gfx_say_refused("running headless, messages echoed on the console");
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
  if (key_waiting())
    key_push(3);
  else
    raise(SIGINT);
}
