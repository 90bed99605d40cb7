// fakes.h: a pretend terminal and file system behind the sys seam.
#pragma once
#include <string>
#include <vector>

#include "sys.h"

// Restores the real system calls when it goes out of scope.
struct sys_guard {
  sys_guard() = default;
  ~sys_guard() { sys = sys_real; }
};

// Standard input as a terminal fed from fake_input; reads take its bytes,
// poll reports whether any are left.  fake_lflags records c_lflag at every
// tcsetattr; fake_read_isig whether ISIG was on when each byte was read.
extern std::string fake_input;
extern std::vector<unsigned> fake_lflags;
extern std::vector<bool> fake_read_isig;
extern std::vector<int> fake_poll_timeouts;
void fake_terminal_input();
