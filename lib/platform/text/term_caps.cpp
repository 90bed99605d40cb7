// term_caps.cpp: whether the terminal can take the terminal renderer.  On its
// own because terminfo's header defines a macro for every capability name.
//
// Exported functions (render.h):
//   term_capable()  false for TERM=dumb and for a type terminfo does not
//                   know (such a terminal gets the plain transcript); true
//                   for an unset or empty TERM and every known type.
#include <cstring>
// The folder name keeps the system's term.h apart from the console's own.
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include "render.h"
#include "sys.h"

bool term_capable() {
  const char *name = sys.getenv("TERM");
  if (!name || !*name) return true;
  if (strcmp(name, "dumb") == 0) return false;
  int err = 0;
  if (setupterm(name, 1, &err) != OK) return false;
  del_curterm(cur_term);
  return true;
}
