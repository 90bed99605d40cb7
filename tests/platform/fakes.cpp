// fakes.cpp: the pretend terminal of fakes.h.
#include "fakes.h"

#include <cstring>
#include <poll.h>
#include <termios.h>

// Plays a terminal from memory: fake_terminal_input points the sys entries at the functions here,
// which take their bytes from fake_input and record what was asked of them. It also clears
// fake_input and the records, so a test fills in its keys after calling it. Poll never waits, and
// an empty fake_input reads as end of input.
std::string fake_input;
std::vector<unsigned> fake_lflags;
std::vector<bool> fake_read_isig;
std::vector<int> fake_poll_timeouts;

namespace {
int tty0(int fd) { return fd == 0; }
int get_attr(int, termios *t) {
  memset(t, 0, sizeof *t);
  t->c_lflag = ICANON | ECHO | ISIG;
  return 0;
}
int set_attr(int, int, const termios *t) {
  fake_lflags.push_back(static_cast<unsigned>(t->c_lflag));
  return 0;
}
ssize_t read_input(int fd, void *buf, size_t n) {
  if (fd != 0) return sys_real.read(fd, buf, n);
  if (fake_input.empty() || n == 0) return 0;
  *static_cast<char *>(buf) = fake_input[0];
  fake_input.erase(0, 1);
  // Until the first tcsetattr there are no recorded flags, and the entry is false.
  fake_read_isig.push_back(!fake_lflags.empty() && (fake_lflags.back() & ISIG));
  return 1;
}
int poll_input(pollfd *p, unsigned long, int timeout) {
  fake_poll_timeouts.push_back(timeout);
  p->revents = fake_input.empty() ? 0 : POLLIN;
  return fake_input.empty() ? 0 : 1;
}
}  // namespace

void fake_terminal_input() {
  fake_input.clear();
  fake_lflags.clear();
  fake_read_isig.clear();
  fake_poll_timeouts.clear();
  sys.isatty = tty0;
  sys.tcgetattr = get_attr;
  sys.tcsetattr = set_attr;
  sys.read = read_input;
  sys.poll = poll_input;
}
