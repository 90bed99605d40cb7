// display.cpp: the graphics screen's hooks (display.h), null until the
// graphics layer starts.
#include "display.h"

const display_hooks *display_gfx = nullptr;
