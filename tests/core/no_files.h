// no_files.h: make every later open fail, even for root, so that the paths
// taken when a file exists but cannot be opened can be tested.
#pragma once
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

// The soft descriptor limit becomes the lowest free descriptor, until the
// program ends: it is raised again at exit, before the test framework's
// and the sanitizers' own closing work.
inline void no_more_files() {
  static rlimit old;
  getrlimit(RLIMIT_NOFILE, &old);
  atexit([] { setrlimit(RLIMIT_NOFILE, &old); });
  int fd = dup(0);
  close(fd);
  rlimit lim = old;
  lim.rlim_cur = static_cast<rlim_t>(fd);
  setrlimit(RLIMIT_NOFILE, &lim);
}
