// fastmain.cpp: a program whose clock runs 120 times fast, so that a test
// can see where a wait of a minute ends without waiting a minute.  Only the
// monotonic clock through the system-call seam is sped up; every other call
// is the real one.
#undef main
#include <ctime>

#include "sys.h"

int PROGRAM_MAIN(int argc, char **argv);

namespace {
int fast_clock(clockid_t clock, struct timespec *ts) {
  int r = sys_real.clock_gettime(clock, ts);
  if (r != 0 || clock != CLOCK_MONOTONIC) return r;
  long long ns = (static_cast<long long>(ts->tv_sec) * 1000000000LL + ts->tv_nsec) * 120;
  ts->tv_sec = static_cast<time_t>(ns / 1000000000LL);
  ts->tv_nsec = static_cast<long>(ns % 1000000000LL);
  return 0;
}
}  // namespace

int main(int argc, char **argv) {
  sys.clock_gettime = fast_clock;
  return PROGRAM_MAIN(argc, argv);
}
