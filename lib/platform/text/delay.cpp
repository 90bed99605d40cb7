// delay.cpp: the console library's fixed wait.
//
// Exported functions (conio.h):
//   delay(ms)  waits ms milliseconds when standard input or standard output
//              is a terminal; skipped otherwise, so scripted runs do not
//              wait.  Output held back is written first.  With a
//              graphics window open it waits in short slices and lets the
//              window's pump run between them.
#include <cerrno>
#include <time.h>

#include "conio.h"
#include "keys.h"
#include "screen.h"
#include "sys.h"

void (*key_get_pump())(int);  // keys.cpp

namespace {
void sleep_ms(unsigned ms) {
  timespec ts = {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (sys.nanosleep(&ts, &ts) == -1 && errno == EINTR) {
  }
}
}  // namespace

void delay(unsigned ms) {
  if (!sys.isatty(0) && !sys.isatty(1)) return;
  scr_flush();
  void (*pump)(int) = key_get_pump();
  if (!pump) {
    sleep_ms(ms);
    return;
  }
  while (ms > 0) {
    unsigned slice = ms < 20 ? ms : 20;
    pump(0);
    sleep_ms(slice);
    ms -= slice;
  }
}
