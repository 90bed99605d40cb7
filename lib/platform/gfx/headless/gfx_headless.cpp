// gfx_headless.cpp: the backend for a run without a display (over SSH, in a
// script, in the tests).  The screen model is drawn as always and nothing is
// shown; the message line is echoed on standard output instead, so the
// dialogue can still be followed and answered.  It never refuses.
//
// Exported: headless_bootstrap.
#include "gfx_sys.h"

namespace {

gfx_backend headless = {"headless", nullptr, nullptr, nullptr, nullptr, 1, nullptr, 0, nullptr};

gfx_backend *headless_create() { return &headless; }

}  // namespace

const gfx_bootstrap headless_bootstrap = {"headless", "no display: draw, show nothing",
                                          headless_create};
