// gfx_modules.cpp: the window and terminal backends as modules, loaded by
// the program only when it opens graphics and only those it may use, so
// that a run without a window or a terminal picture (a batch run, headless,
// --version) never loads SDL2 or libchafa and starts as a text program does.
//
// A program links this file (suite_program's GRAPHICS) instead of the
// backends themselves.  At the first initgraph the module of each backend
// that TSP_SCREEN leaves in the walk and that could open is loaded: the
// window's when DISPLAY or WAYLAND_DISPLAY is set (or SDL_VIDEO_DRIVER asks
// for its offscreen driver), the terminal's when standard output is a
// terminal.  A module registers its backend from its own static initialiser,
// as the backend linked in would; the chooser then walks the list as ever.
// Each module is looked for beside the program, in the lib folder beside the
// program's folder (SUITE_MODRELDIR, as the build and an install lay them
// out), then in the configured install folder (SUITE_MODDIR).  One that is
// found but cannot be loaded (a library it needs is missing) is reported
// once on standard error and the run goes on without it.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <unistd.h>

#include "dos.h"
#include "gfx_sys.h"
#include "screen.h"
#include "sys.h"

namespace {

bool set(const char *name) {
  const char *v = sys.getenv(name);
  return v && *v;
}

// Whether TSP_SCREEN leaves the backend of this name in the walk.
bool wanted(const char *name) {
  const char *want = sys.getenv("TSP_SCREEN");
  if (!want) return true;
  if (strcasecmp(want, "none") == 0) return false;
  if (strcasecmp(want, "window") != 0 && strcasecmp(want, "terminal") != 0) return true;
  return strcasecmp(want, name) == 0;
}

bool window_may_open() {
  const char *drv = sys.getenv("SDL_VIDEO_DRIVER");
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || (drv && strcmp(drv, "offscreen") == 0);
}

void load(const char *file) {
  std::string self = dos_exepath();
  size_t slash = self.rfind('/');
  std::string dir = slash == std::string::npos ? "." : self.substr(0, slash);
  const std::string places[] = {dir + "/" + file, dir + "/" SUITE_MODRELDIR "/" + file,
                                std::string(SUITE_MODDIR "/") + file};
  for (const std::string &path : places) {
    if (access(path.c_str(), F_OK) != 0) continue;
    if (dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return;
    scr_flush();
    fprintf(stderr, "%s: %s\n", path.c_str(), dlerror());
    return;
  }
}

void load_backends() {
  if (wanted("window") && window_may_open()) load("tspsuite-window.so");
  if (wanted("terminal") && sys.isatty(1)) load("tspsuite-terminal.so");
}

[[maybe_unused]] const bool loader_set = (gfx_loader = load_backends, true);

}  // namespace
