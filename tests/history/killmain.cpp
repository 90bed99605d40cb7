// killmain.cpp: ENROLEX (or another program) for the kill tests.  Every call through the
// system-call seam that changes a file (an open that creates or empties one,
// a write at an offset, a rename) is counted; with TSP_KILL_AT=n the run
// raises SIGKILL just before the n-th, as a kill would stop it there, and
// with TSP_KILL_AFTER=n just after the n-th.  A run that ends by itself reports "kill points: %d"
// (the calls counted) on standard error, so a test knows when it has tried them all.
#undef main
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>

#include "sys.h"

// The program's own main, renamed by the build (ENROLEX's unless told).
#ifndef KILL_MAIN
#define KILL_MAIN enrolex_main
#endif
int KILL_MAIN(int argc, char **argv);

namespace {
long killat = 0, killafter = 0;
int calls = 0;

void step() {
  if (++calls == killat) raise(SIGKILL);
}

template <typename T>
T done(T result) {
  if (calls == killafter) raise(SIGKILL);
  return result;
}

int k_open(const char *path, int flags, mode_t mode) {
  if (!(flags & (O_CREAT | O_TRUNC))) return sys_real.open(path, flags, mode);
  step();
  return done(sys_real.open(path, flags, mode));
}

ssize_t k_pwrite(int fd, const void *buf, size_t n, off_t off) {
  step();
  return done(sys_real.pwrite(fd, buf, n, off));
}

int k_rename(const char *from, const char *to) {
  step();
  return done(sys_real.rename(from, to));
}

void report() { fprintf(stderr, "kill points: %d\n", calls); }
}  // namespace

int main(int argc, char **argv) {
  if (const char *at = getenv("TSP_KILL_AT")) killat = strtol(at, nullptr, 10);
  if (const char *at = getenv("TSP_KILL_AFTER")) killafter = strtol(at, nullptr, 10);
  sys.open = k_open;
  sys.pwrite = k_pwrite;
  sys.rename = k_rename;
  atexit(report);
  return KILL_MAIN(argc, argv);
}
